// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget-free core of the task generator: draws the operand pool, picks a term template by
// difficulty and turns a template into the term's text and its exact value. Placing the row's
// controls and showing the text is left to TForm1::zeile.
#pragma once

#include "runtime/runtime.h"
#include "tasks/stufen.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace rechnolo::tasks {

using Pool = std::array<std::int32_t, 22>; // zahl[1..21]; entry 0 stays unused
using PoolText = std::array<std::string, 22>; // zahltext[1..21]; entry 0 stays unused

inline constexpr int templateCount = 23;

// Draws zahl[1..21] in that order, one runtime::Random draw each, and writes each operand's text.
void drawOperands(Pool& zahl, PoolText& zahltext);
// The same draws from a generator of its own (a worksheet's).
void drawOperands(Pool& zahl, PoolText& zahltext, runtime::Generator& random);

// The template number for the ticked difficulty boxes: one draw per ticked box, tested in box
// order, so a later ticked box overrides an earlier one; with no box ticked 22, without a draw.
int chooseTemplate(bool box1, bool box2, bool box3, bool box4);
int chooseTemplate(const std::array<bool, 4>& boxes, runtime::Generator& random);
// The templates the ticked boxes choose from, first and last: those of the last ticked box.
std::pair<int, int> templateRange(const std::array<bool, 4>& boxes);

struct Term {
    std::string text; // UTF-8; the multiplication sign is "·" (U+00B7)
    std::int32_t value;
};

// The term of template 1..23 over the given pool. A number outside 1..23 gives Term{"", 0}.
Term makeTerm(int templateNumber, const Pool& zahl, const PoolText& zahltext);

// The next task that a row shows with these boxes ticked (boxes[0] is box 1): a fresh operand
// pool, then the template choice, from the random generator's present state.
Term nextTask(const std::array<bool, 4>& boxes);
// The same from a generator of its own: a worksheet's tasks, which rechnolo-terms prints too.
Term nextTask(const std::array<bool, 4>& boxes, runtime::Generator& random);

} // namespace rechnolo::tasks
