// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The completion window: borderless, with one "Ende" button; endsmailie paints on it.
#pragma once

#include "vcl/controls.h"
#include "vcl/forms.h"

namespace rechnolo {

class TForm2 : public vcl::TForm {
  public:
    TForm2();
    ~TForm2() override;

    vcl::TButton* Ende;

    void EndeClick();
};

inline TForm2* Form2 = nullptr;

} // namespace rechnolo
