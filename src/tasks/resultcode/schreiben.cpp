// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form (man rechnolo-klasse says the same):
//
// Each task of the sheet has its own list of rules that can stand in it: the rules of
// resultRuleIds() that change the value of that term at some set of their places (the
// diagnosis cannot name any other). With r of them a wrong task has W = 1 + r + r(r-1) +
// r(r-1)(r-2) outcomes: no rule, then one rule, two, three in order. A pupil's result is
// numbered by the number of wrong tasks first, so that fewer mistakes give a smaller number:
// X = variant + 40 · (the results with fewer wrong tasks + the rank of this result among those
// with as many). Then N = 512 · X + h, where h is a hash of the class set (box, count, seed),
// the length, X and the length of the rule list (which adds nothing for the first list of ten
// rules, so that codes from before lists were told apart read as they always did); N is written in
// base 31 with the sheet code's alphabet, lowest digit first (so that codes differ from their first
// characters on), in L - 1 characters, and the L-th character makes the sum of (weight · value)
// over all characters plus the class set's tag a multiple of 31, with the weights 1, 2, .., 30, 1,
// 2, .. L is the smallest of 8, 12, 16, .. that holds N; a code of another length is refused.
// Before the check character is worked out, each of the L - 1 digits is shifted by a key digit of
// the class set (mod 31), so that codes with few mistakes do not all end alike ("...-2222").
//
// The rules per task and the counts of results are in blattform.h, the check in pruefung.h, the
// reading back in lesen.cpp.
#include "tasks/resultcode.h"

#include "blattform.h"
#include "grosszahl.h"
#include "pruefung.h"
#include "tasks/loesungsweg.h"

#include <algorithm>
#include <cstdint>

namespace rechnolo::tasks {

using namespace resultcode;

namespace {

std::string grouped(const std::vector<int>& digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % groupLength == 0) text += '-';
        text += codeAlphabet[digits[i]];
    }
    return text;
}

int numberOf(const std::string& id) {
    const std::vector<std::string>& ids = resultRuleIds();
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

std::string write(const SheetCode& sheet, const std::vector<Term>& tasks,
                  std::span<const TaskResult> results, int ruleList) {
    if (sheet.variant < 0 || sheet.variant >= maxVariants || tasks.size() != results.size() ||
        tasks.empty() || static_cast<int>(tasks.size()) != sheet.count)
        return {};
    const SheetShape shape = shapeOf(tasks, ruleList);
    const int n = static_cast<int>(tasks.size());
    int wrong = 0;
    for (const TaskResult& r : results)
        wrong += r.right ? 0 : 1;
    WaysRow ways(shape, wrong);

    Big rank;
    for (int j = 0; j < wrong; ++j)
        rank += ways[j];
    int left = wrong;
    for (int i = 0; i < n && left > 0; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        ways.dropFront(left); // now the tasks after this one
        if (results[ui].right) continue;
        std::vector<int> chosen;
        for (const std::string& id : results[ui].rules) {
            const int number = numberOf(id);
            const auto& possible = shape.rules[ui];
            if (std::find(possible.begin(), possible.end(), number) == possible.end() ||
                std::find(chosen.begin(), chosen.end(), number) != chosen.end())
                continue;
            chosen.push_back(number);
            if (static_cast<int>(chosen.size()) == maxResultRules) break;
        }
        rank += ways[left];
        rank.addTimes(ways[left - 1], outcomeIndex(shape.rules[ui], chosen));
        --left;
    }
    const Big x = rank.times(maxVariants).plus(static_cast<std::uint32_t>(sheet.variant));

    const int length = lengthFor(x);
    const std::uint64_t tag = setTag(sheet);
    Big value = x.times(hashRange).plus(resultHash(tag, length, x, ruleList));
    std::vector<int> digits(static_cast<std::size_t>(length));
    for (int i = 0; i < length - 1; ++i)
        digits[static_cast<std::size_t>(i)] =
            (static_cast<int>(value.divide(radix)) + keyAt(tag, i)) % radix;
    int sum = static_cast<int>(tag % radix);
    for (int i = 0; i < length - 1; ++i)
        sum = (sum + weightAt(i) * digits[static_cast<std::size_t>(i)]) % radix;
    // weight · c ≡ -sum (mod 31): try the 31 values.
    const int weight = weightAt(length - 1);
    for (int c = 0; c < radix; ++c)
        if ((sum + weight * c) % radix == 0) digits[static_cast<std::size_t>(length - 1)] = c;
    return grouped(digits);
}

} // namespace

TaskResult taskResult(const Diagnose& diagnose) {
    TaskResult result;
    result.right = diagnose.richtig;
    if (!diagnose.richtig)
        result.rules.assign(
            diagnose.fehler.begin(),
            diagnose.fehler.begin() +
                std::min<std::ptrdiff_t>(maxResultRules, std::ssize(diagnose.fehler)));
    return result;
}

std::string formatResultCode(const SheetCode& sheet, std::span<const TaskResult> results) {
    if (sheet.count < 1 || sheet.count > maxSheetTasks) return {};
    return formatResultCode(sheet, drawVariant(sheet), results);
}

std::string formatResultCode(const SheetCode& sheet, const std::vector<Term>& tasks,
                             std::span<const TaskResult> results) {
    return write(sheet, tasks, results, ruleListLength());
}

std::string formatResultCodeForRuleList(const SheetCode& sheet, const std::vector<Term>& tasks,
                                        std::span<const TaskResult> results, int ruleListLength) {
    return write(sheet, tasks, results, ruleListLength);
}

} // namespace rechnolo::tasks
