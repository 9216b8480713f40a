// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The task rows' layout rule that zeile applies to every term.
#pragma once

#include "vcl/controls.h"

namespace rechnolo {

// The "=" and the answer field start at x 450; a term must end before them to stay readable.
inline constexpr int termRightLimit = 445;

// Makes the label's font one pixel smaller at a time until the label ends before rightLimit
// (or the size reaches 1); a label that already ends before it keeps its font.
void shrinkToEndBefore(vcl::TLabel& label, int rightLimit);

} // namespace rechnolo
