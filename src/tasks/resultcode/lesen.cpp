// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result code read back: the steps of schreiben.cpp in reverse.
#include "tasks/resultcode.h"

#include "blattform.h"
#include "grosszahl.h"
#include "pruefung.h"
#include "tasks/zeichen.h"

#include <cstdint>
#include <deque>
#include <string>

namespace rechnolo::tasks {

using namespace resultcode;

namespace {

// The tasks of one sheet of the class set. As with the shapes, a class hands in the codes of at
// most 40 sheets, so the last sheets drawn are kept rather than drawn again for every code.
std::vector<Term> tasksOf(const SheetCode& sheet) {
    struct Drawn {
        SheetCode sheet;
        std::vector<Term> tasks;
    };
    // Kept for the program's life, as the shapes are (resultcode/blattform.cpp).
    thread_local std::deque<Drawn>* const cache = new std::deque<Drawn>;
    std::deque<Drawn>& drawn = *cache;
    for (const Drawn& d : drawn)
        if (d.sheet == sheet) return d.tasks;
    if (drawn.size() >= 2 * maxVariants) drawn.pop_front();
    drawn.push_back({sheet, drawVariant(sheet)});
    return drawn.back().tasks;
}

} // namespace

namespace resultcode {

ResultReading read(const SheetCode& classSet, std::string_view text, int variants, int ruleList) {
    ResultReading reading;
    const auto refuse = [&](const std::string& why) {
        reading.problem = "»" + zeichen::left(zeichen::simplified(text), 60) +
                          "« ist kein Ergebniscode dieses Blatts: " + why + ".";
        return reading;
    };
    std::vector<int> digits;
    const int longest = maxResultCodeLength(maxSheetTasks);
    for (const char32_t c : zeichen::decodeUtf8(text)) {
        if (c == U'-' || zeichen::isSpace(c)) continue;
        const int d = codeDigit(c);
        if (d < 0)
            return refuse(notInCodes(c));
        if (static_cast<int>(digits.size()) > longest)
            return refuse("so lang ist kein Ergebniscode");
        digits.push_back(d);
    }
    const int length = static_cast<int>(digits.size());
    if (length < minResultCodeLength || length % groupLength != 0)
        return refuse("ein Ergebniscode hat 8, 12, 16 oder mehr Zeichen, in Vierergruppen; "
                      "dieser hat " +
                      std::to_string(length));
    if (classSet.count < 1 || classSet.count > maxSheetTasks ||
        length > maxResultCodeLength(classSet.count))
        return refuse("er ist zu lang für ein Blatt mit " + std::to_string(classSet.count) +
                      " Aufgaben");
    const std::uint64_t tag = setTag(classSet);
    int sum = static_cast<int>(tag % radix);
    for (int i = 0; i < length; ++i)
        sum = (sum + weightAt(i) * digits[static_cast<std::size_t>(i)]) % radix;
    const std::string mismatch =
        "er passt nicht zu diesem Blatt, oder ein Zeichen ist vertippt oder zwei sind vertauscht";
    if (sum != 0) return refuse(mismatch);
    Big value;
    for (int i = length - 2; i >= 0; --i)
        value = value.times(radix).plus(static_cast<std::uint32_t>(
            (digits[static_cast<std::size_t>(i)] + radix - keyAt(tag, i)) % radix));
    const std::uint32_t h = value.divide(hashRange);
    const Big& x = value;
    if (lengthFor(x) != length) return refuse(mismatch);
    // The rule list the code was written with: this program's, an older one (read with that
    // part of the list), or a newer one (refused, not misread).
    int written = 0;
    for (int list = ruleList; list >= firstRuleListLength && written == 0; --list)
        if (h == resultHash(tag, length, x, list)) written = list;
    for (int list = ruleList + 1; list <= ruleList + newerRuleListsKnown && written == 0; ++list)
        if (h == resultHash(tag, length, x, list)) written = list;
    if (written == 0) return refuse(mismatch);
    if (written > ruleList) {
        reading.ruleList = written;
        reading.problem = "»" + zeichen::left(zeichen::simplified(text), 60) +
                          "« ist mit einer neueren Version von Rechnolo geschrieben, die mehr "
                          "Fehlerregeln kennt; bitte mit dieser neueren Version auswerten.";
        return reading;
    }

    Big rest = x;
    const int variant = static_cast<int>(rest.divide(maxVariants));
    if (variants > 0 && variant >= variants)
        return refuse("er nennt Variante " + variantName(variant) + ", der Satz hat nur " +
                      std::to_string(variants) + " Blätter");
    SheetCode sheet = classSet;
    sheet.variant = variant;
    const std::vector<Term> tasks = tasksOf(sheet);
    const SheetShape shape = shapeOf(tasks, written);
    const int n = static_cast<int>(tasks.size());

    // How many tasks are wrong: the numbering puts fewer first.
    WaysRow ways(shape, n);
    int wrong = 0;
    for (;;) {
        if (wrong > n) return refuse(mismatch);
        const Big& these = ways[wrong];
        if (rest < these) break;
        rest -= these;
        ++wrong;
    }
    std::vector<TaskResult> results(static_cast<std::size_t>(n));
    int left = wrong;
    for (int i = 0; i < n && left > 0; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        ways.dropFront(left); // now the tasks after this one
        const Big& rightHere = ways[left];
        if (rest < rightHere) continue;
        rest -= rightHere;
        const Big& each = ways[left - 1];
        // The outcome index: the largest c with c · each <= rest, c < W.
        std::uint32_t low = 0, high = shape.wrong[ui] - 1;
        while (low < high) {
            const std::uint32_t mid = (low + high + 1) / 2;
            if (each.times(mid) <= rest)
                low = mid;
            else
                high = mid - 1;
        }
        rest -= each.times(low);
        results[ui].right = false;
        for (const int number : outcomeRules(shape.rules[ui], low))
            results[ui].rules.push_back(resultRuleIds()[static_cast<std::size_t>(number)]);
        --left;
    }
    reading.variant = variant;
    reading.results = std::move(results);
    reading.ruleList = written;
    return reading;
}

} // namespace resultcode

ResultReading readResultCode(const SheetCode& classSet, std::string_view text, int variants) {
    return resultcode::read(classSet, text, variants, ruleListLength());
}

ResultReading readResultCodeForRuleList(const SheetCode& classSet, std::string_view text,
                                        int variants, int ruleListLength) {
    return resultcode::read(classSet, text, variants, ruleListLength);
}

} // namespace rechnolo::tasks
