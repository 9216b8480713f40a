// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form2.h"

#include "ui/form1.h"

namespace rechnolo {

using namespace vcl;

TForm2::TForm2() {
    setBorderStyle(TBorderStyle::bsNone);
    setClientSize(936, 579);
    setPosition(125, 89);
    setColor(clBtnFace);
    setFont(TFont{"MS Sans Serif", 11, 0, clWindowText});

    Ende = createControl<TButton>(this);
    Ende->setFont(TFont{"Arial Black", 19, 0, clWindowText});
    Ende->setCaption("Ende");
    Ende->setBounds(778, 424, 89, 41);
    Ende->setTabOrder(0);
    Ende->OnClick = [this] { EndeClick(); };
}

TForm2::~TForm2() = default;

// Hands over to the main window's handler, so the button closes Form1 and not just this window.
// Form1 starts out null and is used unchecked, so it must be set before the button can be clicked.
void TForm2::EndeClick() {
    Form1->EndeClick();
}

} // namespace rechnolo
