// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet done on screen (ui/blatt.cpp): the sheet's tasks, given to the rows in order
// while its box stays ticked, and what became of them.
#pragma once

#include "tasks/sheetcode.h"
#include "tasks/terms.h"

#include <array>
#include <vector>

namespace vcl {
class TEdit;
class TLabel;
class TOverlay;
} // namespace vcl

namespace rechnolo {

struct Blatt {
    // The sheet's tasks still come: begun, not yet done, and no row written under another box.
    bool laeuft = false;
    int box = 0;
    std::vector<tasks::Term> aufgaben;
    int gestellt = 0; // tasks written into rows so far
    int gewertet = 0;
    int richtig = 0;
    // Rows 1..10 that hold a task of the sheet not judged yet.
    std::array<bool, 11> offen{};
};

// The F2 input for a sheet's code, and the box that says how the sheet went.
struct BlattFelder {
    vcl::TLabel* frage = nullptr;
    vcl::TEdit* code = nullptr;
    vcl::TLabel* fehler = nullptr;
    vcl::TOverlay* fertigfeld = nullptr;
};

} // namespace rechnolo
