// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line asks of the main window, as plain settings that TForm1 reads when it
// is made.
#pragma once

#include "tasks/sheetcode.h"

#include <optional>

namespace rechnolo {

struct Einstellungen {
    // --loesungsweg: the worked solution opens by itself after every wrong answer.
    bool loesungsweg = false;
    // --gezielt: practice rows bring back the rule behind a mistake until it sits.
    bool gezielt = false;
    // --blatt CODE: the rows begin with the tasks of the worksheet with this code.
    std::optional<tasks::SheetCode> blatt;
    // --vollbild: the window opens in full screen, the board scaled to fill it.
    bool vollbild = false;
};

} // namespace rechnolo
