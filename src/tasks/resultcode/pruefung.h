// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The check of a result code and its length: the hash of the class set and the number, the key
// digits, the weights of the check character.
#pragma once

#include "grosszahl.h"
#include "tasks/sheetcode.h"

#include <cstdint>

namespace rechnolo::tasks::resultcode {

inline constexpr int radix = 31;
inline constexpr std::uint32_t hashRange = 512;
inline constexpr int groupLength = 4;
static_assert(sizeof(codeAlphabet) - 1 == radix);

// The class set's tag: its box, count and seed mixed.
std::uint64_t setTag(const SheetCode& set);

// h: a hash of the class set (its tag), the length, X and the length of the rule list the code
// is written with, below hashRange. The first list (firstRuleListLength rules) adds nothing, so
// that the codes written before lists were told apart keep their form.
std::uint32_t resultHash(std::uint64_t tag, int length, const Big& x, int ruleList);

// The rule lists a reader tells apart: every list from the first up to its own, which it reads,
// and this many longer ones, which it names as a newer version's. Each longer list tried lets a
// string that passes the check sum be taken for a newer code once more in hashRange; none of them
// is ever read.
inline constexpr int newerRuleListsKnown = 10;

// Added to each digit but the last, so that codes with few mistakes do not all end alike
// ("...-2222"); taken from the class set, so a code of another set reads as noise.
int keyAt(std::uint64_t tag, int position);

// The weight of a character in the check sum: 1, 2, .., 30, 1, 2, ..
inline int weightAt(int position) { return position % (radix - 1) + 1; } // 0-based position

// The length of the code that holds X.
int lengthFor(const Big& x);

} // namespace rechnolo::tasks::resultcode
