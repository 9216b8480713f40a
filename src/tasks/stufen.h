// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The difficulties, one table: no box ticked, and each of the four boxes alone, with the name
// tables and tools give it, the words a worksheet heads it with and the term templates its
// rows are drawn from. When more than one box is ticked, the later box wins (stufeVon); the
// generator, the worksheet, practice, the window and the tools all go by this table.
#pragma once

#include <array>
#include <cstddef>

namespace rechnolo::tasks {

using Boxes = std::array<bool, 4>; // the ticked difficulty boxes, box 1 first

struct Stufe {
    int box;          // 0 for no box ticked, 1..4 for CheckBox1..CheckBox4
    const char* name; // in tables: "keine", "1 leicht", ..
    const char* text; // under a worksheet's heading
    int erste;        // the templates the rows are drawn from, first and last
    int letzte;
};

inline constexpr std::array<Stufe, 5> stufen{{
    // With no box ticked every task comes from the one pattern "(a + b) · c - d · e".
    {0, "keine", "keine Stufe gewählt (nur positive Zahlen, immer dieselbe Form)", 22, 22},
    {1, "1 leicht", "mit negativen Zahlen, leicht", 1, 4},
    {2, "2 schwerer", "mit negativen Zahlen, schwerer", 1, 11},
    {3, "3 noch schwerer", "mit negativen Zahlen, noch schwerer", 5, 16},
    {4, "4 nur positive", "nur positive Zahlen", 17, 23},
}};

// The boxes ticked for a box number (none for 0 or anything out of range).
constexpr Boxes boxesOf(int box) {
    Boxes boxes{};
    if (box >= 1 && box <= 4) boxes[static_cast<std::size_t>(box - 1)] = true;
    return boxes;
}

// The difficulty the ticked boxes give: the last ticked box wins; none ticked gives "keine".
constexpr const Stufe& stufeVon(const Boxes& boxes) {
    for (int box = 4; box >= 1; --box)
        if (boxes[static_cast<std::size_t>(box - 1)]) return stufen[static_cast<std::size_t>(box)];
    return stufen[0];
}

} // namespace rechnolo::tasks
