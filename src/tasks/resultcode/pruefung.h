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

// h: a hash of the class set (its tag), the length and X, below hashRange.
std::uint32_t resultHash(std::uint64_t tag, int length, const Big& x);

// Added to each digit but the last, so that codes with few mistakes do not all end alike
// ("...-2222"); taken from the class set, so a code of another set reads as noise.
int keyAt(std::uint64_t tag, int position);

// The weight of a character in the check sum: 1, 2, .., 30, 1, 2, ..
inline int weightAt(int position) { return position % (radix - 1) + 1; } // 0-based position

// The length of the code that holds X.
int lengthFor(const Big& x);

} // namespace rechnolo::tasks::resultcode
