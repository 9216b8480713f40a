// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reward ledger's handlers: bilder books a change and repaints the ring of slots, smailie
// paints one smiley, leeresbild erases one slot, and the hidden fill switch fills the ring.
#include "rewards/ledger.h"
#include "rewards/slots.h"
#include "rewards/smiley.h"
#include "state/state.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <algorithm>

namespace rechnolo {

using namespace vcl;

void TForm1::bilder() {
    // Book the change; the score stays the sum of what was booked.
    punktestand = bookChange(smailiepunkte, smailiezahl, punktwert, punktestand);

    // The level; a score below zero starts again from zero.
    if (punktestand <= 0) punktestand = 0;
    stufe = levelOf(punktestand);

    // Record the level of the last smiley held.
    if (smailiezahl <= smailiepunkte.high && smailiestufe.contains(smailiezahl))
        smailiestufe[smailiezahl] = stufe;

    // Paint every smiley held, each with its own level. A loss computes no position, so the
    // smileys go to (-60, -60), off the window.
    posx = -60;
    posy = -60;
    const int painted = std::min<std::int32_t>(smailiezahl, smailiepunkte.high);
    for (int i = 1; i <= painted; ++i) {
        stufe = smailiestufe[i];
        if (punktwert > 0) {
            if (i <= slotCount) {
                const raster::Point origin = slotOrigin(i);
                posx = origin.x;
                posy = origin.y;
            } else if (i == slotCount + 1) {
                stufe = 0;
                endsmailie();
            }
        }
        smailie();
    }

    // Erase every free slot.
    for (int i = std::max<std::int32_t>(smailiezahl + 1, 1); i <= slotCount; ++i) {
        const raster::Point origin = slotOrigin(i);
        posx = origin.x;
        posy = origin.y;
        leeresbild();
    }
}

void TForm1::smailie() {
    paintSmiley(*Canvas, posx, posy, stufe, smailiezahl);
}

void TForm1::leeresbild() {
    eraseSlot(*Canvas, posx, posy, stufe);
}

void TForm1::CheckBox5Click() {
    Form2->Hide();
    // The score starts again from 0, and so do the points: any left above smiley 65 from
    // before would count for smiley 66, which the fill holds without booking it.
    punktestand = 0;
    smailiepunkte.fill(0);
    punktwert = 6;
    smailiezahl = 1;
    do {
        bilder();
        smailiezahl = smailiezahl + 1;
    } while (smailiezahl != 66);
}

} // namespace rechnolo
