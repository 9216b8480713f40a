// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Why the check holds (the form is in schreiben.cpp): a changed character changes the sum of
// (weight · value) by weight · difference, a swap of neighbours by the difference (or twice it,
// where the weights go from 30 to 1); as 31 is prime, neither is a multiple of 31, so both are
// refused. A string of code characters passes for a given class set
// only if the sum fits (1 in 31) and h fits (1 in 512): about 1 in 15,900, for a code of another
// class set as for a random string. The rule list's length goes into h alone: the sum still
// refuses every typing mistake in words that say so, whatever list a code was written with, and
// a reader whose list is the first reads exactly the strings it read before lists were told
// apart. A reader with a longer list reads the codes of each shorter list too, each a further
// 1 in 15,900.
#include "pruefung.h"

#include "blattform.h"
#include "tasks/resultcode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rechnolo::tasks {

namespace resultcode {

namespace {

std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace

std::uint64_t setTag(const SheetCode& set) {
    return mix(mix(mix(static_cast<std::uint64_t>(set.box)) ^
                   static_cast<std::uint64_t>(set.count)) ^
               set.seed);
}

std::uint32_t resultHash(std::uint64_t tag, int length, const Big& x, int ruleList) {
    // Zero for the first list; any other length changes every h as another class set would.
    const std::uint64_t list =
        static_cast<std::uint64_t>(ruleList - firstRuleListLength) * 0xd1b54a32d192ed03ull;
    std::uint64_t h = mix(tag ^ list ^ static_cast<std::uint64_t>(length));
    for (const std::uint32_t w : x.words())
        h = mix(h ^ w);
    return static_cast<std::uint32_t>(h % hashRange);
}

int keyAt(std::uint64_t tag, int position) {
    return static_cast<int>(mix(tag + static_cast<std::uint64_t>(position)) % radix);
}

int lengthFor(const Big& x) {
    const Big n = x.times(hashRange).plus(hashRange - 1);
    int length = minResultCodeLength;
    Big capacity = power(radix, length - 1);
    while (!(n < capacity)) {
        length += groupLength;
        capacity = capacity.times(radix * radix * radix * radix);
    }
    return length;
}

} // namespace resultcode

using namespace resultcode;

int longestResultCode(const std::vector<Term>& tasks, int wrongTasks) {
    const SheetShape shape = shapeOf(tasks, ruleListLength());
    const int most = std::clamp(wrongTasks, 0, static_cast<int>(tasks.size()));
    const WaysRow ways(shape, most);
    Big all;
    for (int j = 0; j <= most; ++j)
        all += ways[j];
    // The largest X: the last variant of the last result.
    Big largest = all.times(maxVariants);
    largest -= Big(1);
    return lengthFor(largest);
}

int maxResultCodeLength(int taskCount) {
    // Every task wrong, each with three of all rules, in the largest variant.
    const int rules = static_cast<int>(resultRuleIds().size());
    const double bits = std::log2(double(maxVariants) * hashRange) +
                        std::max(taskCount, 0) * std::log2(1.0 + wrongOutcomes(rules));
    const int digits = static_cast<int>(std::ceil(bits / std::log2(double(radix)))) + 1;
    return std::max(minResultCodeLength, (digits + groupLength - 1) / groupLength * groupLength);
}

} // namespace rechnolo::tasks
