// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The points rule: what a ledger change is worth. The difficulty flags hold the easiest box
// ticked at the end of any answer since the last change; an award is worth that box's points
// (3 for leicht and nur positive, 4 for schwerer, 6 for noch schwerer), a loss as many taken.
#pragma once

#include <array>
#include <cstdint>

namespace rechnolo {

enum class LedgerChange { none, award, loss };

// The flags TForm1 keeps and the value of the last ledger change.
struct PointsState {
    bool leicht = false;
    bool schwerer = false;
    bool nochschwerer = false;
    std::int32_t punktwert = 0;
};

// After one judged answer: an award or a loss takes punktwert from the flags and clears them
// (with no flag set the last change's size stays, and a loss is always a loss); then the boxes
// ticked now (boxes[0] is CheckBox1) set the flags for the next change, an easier box never
// giving way to a harder one. Without a change punktwert stays as it was.
PointsState afterAnswer(PointsState state, LedgerChange change, const std::array<bool, 4>& boxes);

} // namespace rechnolo
