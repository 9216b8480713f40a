// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1::endsmailie: the 65th smiley opens the completion window with its large smiley.
#include "app/state.h"
#include "rewards/completion.h"
#include "ui/form1.h"
#include "ui/form2.h"

namespace rechnolo {

void TForm1::endsmailie() {
    // Size and place the window, then show it; an already visible window stays where it is.
    Form2->setBounds(59, 70, 890, 600);
    Form2->Show();

    // The picture's origin, then the picture on the completion window's canvas.
    posx = 12;
    posy = 15;
    paintCompletion(*Form2->Canvas, posx, posy);
}

} // namespace rechnolo
