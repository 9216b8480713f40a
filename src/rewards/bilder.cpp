// The reward ledger: books the points and level of each smiley and repaints the ring of slots.
#include "app/state.h"
#include "rewards/canvas.h"
#include "rewards/slots.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <algorithm>

namespace rechnolo {

using namespace vcl;

void TForm1::bilder() {
    // 1. Book the change. The tables hold smileys 1..69; a change beyond them books nothing,
    // so the score stays the sum of what was booked.
    if (punktwert > 0) {
        if (smailiepunkte.contains(smailiezahl)) {
            smailiepunkte[smailiezahl] = punktwert;
            punktestand = punktestand + punktwert;
        }
    } else if (smailiepunkte.contains(smailiezahl + 1LL)) {
        punktestand = punktestand - smailiepunkte[smailiezahl + 1];
        smailiepunkte[smailiezahl + 1] = 0;
    }

    // 2. Level.
    if (punktestand <= 0) {
        stufe = 0;
        punktestand = 0;
    } else {
        stufe = (punktestand - 1) / 12;
    }

    // 3. Record the level of the last smiley held.
    if (smailiezahl <= smailiepunkte.high && smailiestufe.contains(smailiezahl))
        smailiestufe[smailiezahl] = stufe;

    // 4. and 5. Paint every smiley held. A loss computes no position, so the smileys go to
    // (-60, -60), off the window.
    posx = -60;
    posy = -60;
    const int painted = std::min<std::int32_t>(smailiezahl, smailiepunkte.high);
    for (int i = 1; i <= painted; ++i) {
        stufe = smailiestufe[i];
        if (punktwert > 0) {
            if (i <= slotCount) {
                const QPoint origin = slotOrigin(i);
                posx = origin.x();
                posy = origin.y();
            } else if (i == slotCount + 1) {
                stufe = 0;
                endsmailie();
            }
        }
        smailie();
    }

    // 6. Erase every free slot.
    for (int i = std::max<std::int32_t>(smailiezahl + 1, 1); i <= slotCount; ++i) {
        const QPoint origin = slotOrigin(i);
        posx = origin.x();
        posy = origin.y();
        leeresbild();
    }
}

void TForm1::leeresbild() {
    Canvas->Brush.setColor(clBtnFace);
    Canvas->Pen.setColor(clBtnFace);
    Canvas->Rectangle(posx - 10, posy - 8, posx + 43, posy + 44);
    // Level 15's hair reaches further to the right.
    if (stufe == 15) Canvas->Rectangle(posx - 9, posy - 8, posx + 58, posy + 44);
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
