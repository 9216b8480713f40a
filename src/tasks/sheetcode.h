// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet's code: box, number of tasks, seed and variant in eleven characters a teacher can
// write on the board and a pupil can type, and the tasks the code stands for. The printed sheet,
// rechnolo-terms and the window's sheet rows all draw through drawVariants, so they agree.
//
// The form (man rechnolo-blatt says the same): V = box + 5·(count−1) + 1000·variant +
// 40000·seed, written in base 31 with ten characters of `codeAlphabet`, the highest first, then
// one check character chosen so that the sum of (position · value) over all eleven characters,
// positions counted from 1, is a multiple of 31. As 31 is prime and the weights 1..11 differ,
// any one changed character and any swap of two neighbours breaks that sum. Shown in groups of
// 4, 4 and 3 with hyphens; read without regard to case, blanks and hyphens.
#pragma once

#include "tasks/terms.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks {

inline constexpr int maxSheetTasks = 200;
inline constexpr int maxVariants = 40;
// Digits and capitals without 0, 1, I, L and O, which are easily taken for one another.
inline constexpr char codeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int codeLength = 11; // without the hyphens

// The digit a code point stands for in the code alphabet, in either case (upper-cased as
// QChar::toUpper does: the long s is an "S"); -1 for none.
int codeDigit(char32_t c);
// Why a code point outside the alphabet makes no code, for the refusals of every kind of code
// (UTF-8).
std::string notInCodes(char32_t c);

struct SheetCode {
    int box = 0;        // 0 for no box, 1..4 for the difficulty boxes
    int count = 20;     // 1..maxSheetTasks
    std::uint32_t seed = 0;
    int variant = 0;    // 0..maxVariants-1; 0 is variant A, the sheet of one variant
    friend bool operator==(const SheetCode&, const SheetCode&) = default;
};

// The code as printed, e.g. "6SCH-BYHY-SZB". The fields must lie in their ranges.
std::string formatCode(const SheetCode& code);

struct CodeReading {
    std::optional<SheetCode> code;
    std::string problem; // when there is no code: a German sentence (UTF-8) saying why, quoting
                         // the text
};
// Reads a typed code (UTF-8); every tool and the window refuse a wrong one in these words.
CodeReading readCode(std::string_view text);

// The variant's letters: A..Z, then AA, AB, ..
std::string variantName(int variant);

// The tasks of variants 0..variants-1 of the code's box, count and seed (its own variant is not
// looked at). Variant v draws from runtime::Generator(seed, v); a list equal to an earlier
// variant's is drawn again from seed + 1, seed + 2, .. with the same stream.
std::vector<std::vector<Term>> drawVariants(const SheetCode& code, int variants);

// The tasks of the code's own variant, the same as its place in drawVariants.
std::vector<Term> drawVariant(const SheetCode& code);

} // namespace rechnolo::tasks
