// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result code read back: the steps of schreiben.cpp in reverse.
#include "tasks/resultcode.h"

#include "blattform.h"
#include "grosszahl.h"
#include "pruefung.h"

#include <cstdint>
#include <deque>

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
    thread_local std::deque<Drawn> drawn;
    for (const Drawn& d : drawn)
        if (d.sheet == sheet) return d.tasks;
    if (drawn.size() >= 2 * maxVariants) drawn.pop_front();
    drawn.push_back({sheet, drawVariant(sheet)});
    return drawn.back().tasks;
}

} // namespace

ResultReading readResultCode(const SheetCode& classSet, const QString& text, int variants) {
    ResultReading reading;
    const QString shown = text.simplified();
    const auto refuse = [&](const QString& why) {
        reading.problem = QStringLiteral("»%1« ist kein Ergebniscode dieses Blatts: %2.")
                              .arg(shown.left(60), why);
        return reading;
    };
    std::vector<int> digits;
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || c.isSpace()) continue;
        const int d = codeDigit(c.unicode());
        if (d < 0) return refuse(QString::fromStdString(notInCodes(c.unicode())));
        if (static_cast<int>(digits.size()) > maxResultCodeLength(maxSheetTasks))
            return refuse(QStringLiteral("so lang ist kein Ergebniscode"));
        digits.push_back(d);
    }
    const int length = static_cast<int>(digits.size());
    if (length < minResultCodeLength || length % groupLength != 0)
        return refuse(QStringLiteral("ein Ergebniscode hat 8, 12, 16 oder mehr Zeichen, in "
                                     "Vierergruppen; dieser hat %1")
                          .arg(length));
    if (classSet.count < 1 || classSet.count > maxSheetTasks ||
        length > maxResultCodeLength(classSet.count))
        return refuse(QStringLiteral("er ist zu lang für ein Blatt mit %1 Aufgaben")
                          .arg(classSet.count));
    const std::uint64_t tag = setTag(classSet);
    int sum = static_cast<int>(tag % radix);
    for (int i = 0; i < length; ++i)
        sum = (sum + weightAt(i) * digits[static_cast<std::size_t>(i)]) % radix;
    const QString mismatch =
        QStringLiteral("er passt nicht zu diesem Blatt, oder ein Zeichen ist vertippt oder zwei "
                       "sind vertauscht");
    if (sum != 0) return refuse(mismatch);
    Big value;
    for (int i = length - 2; i >= 0; --i)
        value = value.times(radix).plus(static_cast<std::uint32_t>(
            (digits[static_cast<std::size_t>(i)] + radix - keyAt(tag, i)) % radix));
    const std::uint32_t h = value.divide(hashRange);
    const Big& x = value;
    if (h != resultHash(tag, length, x) || lengthFor(x) != length) return refuse(mismatch);

    Big rest = x;
    const int variant = static_cast<int>(rest.divide(maxVariants));
    if (variants > 0 && variant >= variants)
        return refuse(QStringLiteral("er nennt Variante %1, der Satz hat nur %2 Blätter")
                          .arg(QString::fromStdString(variantName(variant)))
                          .arg(variants));
    SheetCode sheet = classSet;
    sheet.variant = variant;
    const std::vector<Term> tasks = tasksOf(sheet);
    const SheetShape shape = shapeOf(tasks);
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
            results[ui].rules.push_back(resultRuleIds()[number]);
        --left;
    }
    reading.variant = variant;
    reading.results = std::move(results);
    return reading;
}

} // namespace rechnolo::tasks
