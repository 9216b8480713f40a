// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet's code and the tasks it stands for: the project's own generator, the code read
// back, typing mistakes refused, and a few codes pinned to their literal tasks, so that no change
// of the generator or the mapping to ranges can slip through unnoticed.
#include "runtime/runtime.h"
#include "tasks/sheetcode.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QRegularExpression>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace rechnolo::tasks;

namespace {

const SheetCode codeCases[] = {
    {0, 1, 0, 0},           {1, 20, 4711, 0},   {2, 200, 4294967295u, 39},
    {3, 45, 20260101, 1},   {4, 2, 123456789, 17}, {0, 200, 4294967295u, 0},
    {4, 1, 1, 39},          {2, 7, 2147483648u, 25},
};

std::string name(const SheetCode& c) {
    return "box " + std::to_string(c.box) + " count " + std::to_string(c.count) + " seed " +
           std::to_string(c.seed) + " variant " + std::to_string(c.variant);
}

} // namespace

// PCG32 as its authors publish it: seeded with state 42 and stream 54, its first outputs.
TEST(Generator, GivesThePublishedPcg32Sequence) {
    runtime::Generator random(42, 54);
    for (const std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(random.next(), expected);
}

// The mapping to a range rejects the draws below 2^32 mod n and then takes the remainder: pinned
// for a range where rejection matters (3 · 2^29 leaves 2^30 draws to reject).
TEST(Generator, RangeMappingIsFixed) {
    runtime::Generator raw(7);
    runtime::Generator mapped(7);
    const int n = 3 << 29;
    const std::uint32_t threshold = (0u - std::uint32_t(n)) % std::uint32_t(n);
    ASSERT_EQ(threshold, 1u << 30);
    for (int i = 0; i < 200; ++i) {
        std::uint32_t r = raw.next();
        while (r < threshold)
            r = raw.next();
        ASSERT_EQ(mapped.below(n), int(r % std::uint32_t(n))) << "draw " << i;
    }
    EXPECT_EQ(mapped.below(0), 0);
    EXPECT_EQ(mapped.below(-3), 0);
    // The shared generator behind runtime::Random is the same generator.
    runtime::RandSeed(99);
    runtime::Generator own(99);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(runtime::Random(20), own.below(20));
}

// A code reads back what it was made from, in its printed form, in lower case, without its
// hyphens and with blanks around it.
TEST(SheetCode, ReadsBackWhatItWasMadeFromWhateverTheCase) {
    static const QRegularExpression form(
        QStringLiteral("^[2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{3}$"));
    std::set<QString> seen;
    for (const SheetCode& c : codeCases) {
        const QString text = QString::fromStdString(formatCode(c));
        EXPECT_TRUE(form.match(text).hasMatch()) << name(c) << ' ' << text.toStdString();
        EXPECT_TRUE(seen.insert(text).second) << name(c) << " shares its code";
        for (const QString& typed :
             {text, text.toLower(), QString(text).remove(u'-'), " " + text.toLower() + " ",
              QString(text).replace(u'-', u' ')}) {
            const CodeReading reading = readCode(typed.toStdString());
            ASSERT_TRUE(reading.code.has_value()) << name(c) << reading.problem;
            EXPECT_EQ(*reading.code, c) << name(c) << " typed as " << typed.toStdString();
            EXPECT_TRUE(reading.problem.empty());
        }
    }
}

// Any one character changed into any other of the alphabet, and any two different neighbours
// swapped, gives no code at all.
TEST(SheetCode, EveryChangedCharacterAndEverySwapIsRefused) {
    const QString alphabet = QString::fromLatin1(codeAlphabet);
    for (const SheetCode& c : codeCases) {
        const QString code = QString::fromStdString(formatCode(c)).remove(u'-');
        ASSERT_EQ(code.size(), codeLength);
        for (int i = 0; i < codeLength; ++i) {
            for (const QChar other : alphabet) {
                if (other == code[i]) continue;
                QString typed = code;
                typed[i] = other;
                EXPECT_FALSE(readCode(typed.toStdString()).code.has_value())
                    << name(c) << ": " << typed.toStdString() << " is read as a code";
            }
            if (i + 1 < codeLength && code[i] != code[i + 1]) {
                QString swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(readCode(swapped.toStdString()).code.has_value())
                    << name(c) << ": " << swapped.toStdString() << " is read as a code";
            }
        }
    }
}

// What is no code is refused with a sentence that quotes it and says why.
TEST(SheetCode, WrongTextsAreRefusedWithTheReason) {
    const QString good = QString::fromStdString(formatCode({1, 20, 4711, 0}));
    // A code whose check character fits but whose value lies past every code: all digits "Z"
    // but the check, found by trying each.
    QString pastTheEnd;
    for (const QChar check : QString::fromLatin1(codeAlphabet)) {
        const QString candidate = QString(10, u'Z') + check;
        const int weighted = [&] {
            int sum = 0;
            for (int i = 0; i < codeLength; ++i)
                sum += (i + 1) * int(QString::fromLatin1(codeAlphabet).indexOf(candidate[i]));
            return sum % 31;
        }();
        if (weighted == 0) pastTheEnd = candidate;
    }
    ASSERT_FALSE(pastTheEnd.isEmpty());
    const struct {
        QString typed;
        QString problem;
    } cases[] = {
        {"", "»« ist kein Code eines Rechenblatts: ein Code hat 11 Zeichen, dieser hat 0."},
        {good.left(9), QStringLiteral("»%1« ist kein Code eines Rechenblatts: ein Code hat 11 "
                                      "Zeichen, dieser hat 8.")
                           .arg(good.left(9))},
        {good + "2", QStringLiteral("»%1« ist kein Code eines Rechenblatts: ein Code hat 11 "
                                    "Zeichen, dieser hat 12.")
                         .arg(good + "2")},
        {"2222-8M3E-H0U", "»2222-8M3E-H0U« ist kein Code eines Rechenblatts: »0« kommt in keinem "
                          "Code vor, Codes haben nur die Ziffern 2 bis 9 und die Buchstaben außer "
                          "I, L und O."},
        {"2222-8m3e-hlu", "»2222-8m3e-hlu« ist kein Code eines Rechenblatts: »l« kommt in keinem "
                          "Code vor, Codes haben nur die Ziffern 2 bis 9 und die Buchstaben außer "
                          "I, L und O."},
        {"2222-8M3E-HUU", "»2222-8M3E-HUU« ist kein Code eines Rechenblatts: das Prüfzeichen "
                          "passt nicht, ein Zeichen ist vertippt oder zwei sind vertauscht."},
        {pastTheEnd, QStringLiteral("»%1« ist kein Code eines Rechenblatts: diesen Code gibt es "
                                    "nicht.")
                         .arg(pastTheEnd)},
    };
    for (const auto& c : cases) {
        const CodeReading reading = readCode(c.typed.toStdString());
        EXPECT_FALSE(reading.code.has_value()) << c.typed.toStdString();
        EXPECT_EQ(QString::fromStdString(reading.problem), c.problem) << c.typed.toStdString();
    }
}

// Codes typed with blanks and letters from beyond ASCII: read where Qt read them, refused in
// the same words where it refused them. A character beyond U+FFFF was named by half of its
// UTF-16 pair, which every output showed as U+FFFD.
TEST(SheetCode, TextBeyondAsciiIsReadAndRefusedAsBefore) {
    const std::string reason = "« kommt in keinem Code vor, Codes haben nur die Ziffern 2 bis 9 "
                               "und die Buchstaben außer I, L und O.";
    const struct {
        std::string typed;
        std::optional<SheetCode> code;
        std::string problem;
    } cases[] = {
        {"\u00A02222\u20038m3e\u3000ht8\u2028", readCode("2222-8M3E-HT8").code, ""},
        {"6\u017Fch-byhy-\u017Fzb", readCode("6SCH-BYHY-SZB").code, ""},
        {"\u00A0 2222-8M3E-HUU\u205F", std::nullopt,
         "»2222-8M3E-HUU« ist kein Code eines Rechenblatts: das Prüfzeichen passt nicht, ein "
         "Zeichen ist vertippt oder zwei sind vertauscht."},
        {"2222-8M3E-HT\U0001F600", std::nullopt,
         "»2222-8M3E-HT\U0001F600« ist kein Code eines Rechenblatts: »\uFFFD" + reason},
        {"\uFF12222-8M3E-HT8", std::nullopt,
         "»\uFF12222-8M3E-HT8« ist kein Code eines Rechenblatts: »\uFF12" + reason},
        {"2222-8M3E-H\u0131T", std::nullopt,
         "»2222-8M3E-H\u0131T« ist kein Code eines Rechenblatts: »\u0131" + reason},
        {"2222-8M3E-\u00DFT8", std::nullopt,
         "»2222-8M3E-\u00DFT8« ist kein Code eines Rechenblatts: »\u00DF" + reason},
        {"2222\xFF", std::nullopt, "»2222\xFF« ist kein Code eines Rechenblatts: »\uFFFD" + reason},
    };
    ASSERT_TRUE(readCode("2222-8M3E-HT8").code.has_value());
    ASSERT_TRUE(readCode("6SCH-BYHY-SZB").code.has_value());
    for (const auto& c : cases) {
        const CodeReading reading = readCode(c.typed);
        EXPECT_EQ(reading.code, c.code) << c.typed;
        EXPECT_EQ(reading.problem, c.problem) << c.typed;
    }
}

TEST(SheetCode, VariantsAreNamedLikeSpreadsheetColumns) {
    const std::pair<int, const char*> cases[] = {
        {0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {39, "AN"}, {51, "AZ"}, {52, "BA"}};
    for (const auto& [variant, expected] : cases)
        EXPECT_EQ(variantName(variant), expected) << variant;
}

// Codes pinned to their literal tasks: the same code must give these on every machine, with
// every compiler and in every later version.
TEST(SheetCode, PinnedCodesGiveTheirLiteralTasks) {
    const struct {
        const char* code;
        std::vector<std::pair<const char16_t*, int>> tasks;
    } cases[] = {
        {"2222-2222-2C7", // no box, 3 tasks, seed 0, variant A
         {{u"(1 + 3) \u00B7 1 - 5 \u00B7 10", -46},
          {u"(3 + 3) \u00B7 5 - 2 \u00B7 10", 10},
          {u"(1 + 1) \u00B7 10 - 4 \u00B7 5", 0}}},
        {"22YG-5YK6-FBN", // box 3, 4 tasks, seed 20260101, variant B
         {{u"- (4 - 1) \u00B7 (-10) - 5 - (-10) \u00B7 2", 45},
          {u"7 - 4 \u00B7 (7 - 4 \u00B7 1)", -5},
          {u"-8 - (-2) \u00B7 (-1 - (-2) \u00B7 5)", 10},
          {u"4 - (-5) \u00B7 ( - (-9) - (-5 + (-7)))", 109}}},
        {"8hfd 7ump 8ch", // box 4, 2 tasks, seed 4294967295, variant AN
         {{u"82 - 3 \u00B7 (1 + 3)", 70}, {u"(5 + 2) \u00B7 6 - 6 \u00B7 7", 0}}},
    };
    for (const auto& c : cases) {
        const CodeReading reading = readCode(c.code);
        ASSERT_TRUE(reading.code.has_value()) << c.code << reading.problem;
        const std::vector<Term> tasks = drawVariant(*reading.code);
        ASSERT_EQ(tasks.size(), c.tasks.size()) << c.code;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            EXPECT_EQ(QString::fromStdString(tasks[i].text), QString::fromUtf16(c.tasks[i].first))
                << c.code << ' ' << i;
            EXPECT_EQ(tasks[i].value, c.tasks[i].second) << c.code << ' ' << i;
        }
    }
}

// Variant A is the generator's plain sequence for the seed, the tasks rechnolo-terms prints;
// the others draw on streams of their own; a list equal to an earlier variant's is drawn again
// from the next seed. A one-task set of the one-template box (no box ticked) makes repeats
// likely enough to find among the first seeds.
TEST(SheetCode, RepeatedVariantsAreDrawnAgainFromTheNextSeed) {
    const auto draw = [](std::uint32_t seed, std::uint32_t stream, int count, int box) {
        runtime::Generator random(seed, stream);
        std::vector<Term> tasks;
        for (int i = 0; i < count; ++i)
            tasks.push_back(nextTask(boxesOf(box), random));
        return tasks;
    };
    const auto same = [](const std::vector<Term>& a, const std::vector<Term>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].text != b[i].text || a[i].value != b[i].value) return false;
        return true;
    };
    int repeatsFound = 0;
    for (std::uint32_t seed = 0; seed < 60 && repeatsFound < 3; ++seed) {
        const SheetCode set{0, 1, seed, 0};
        const std::vector<std::vector<Term>> lists = drawVariants(set, maxVariants);
        ASSERT_EQ(lists.size(), std::size_t(maxVariants));
        for (int v = 0; v < maxVariants; ++v) {
            for (int w = 0; w < v; ++w)
                ASSERT_FALSE(same(lists[v], lists[w])) << "seed " << seed << ' ' << w << '=' << v;
            SheetCode own = set;
            own.variant = v;
            ASSERT_TRUE(same(drawVariant(own), lists[v])) << "seed " << seed << " variant " << v;
            // The first draw, unless it repeats an earlier variant; then the draw from seed + 1.
            const std::vector<Term> first = draw(seed, v, 1, 0);
            bool repeats = false;
            for (int w = 0; w < v; ++w)
                repeats = repeats || same(first, lists[w]);
            if (repeats) {
                ++repeatsFound;
                const std::vector<Term> next = draw(seed + 1, v, 1, 0);
                bool nextRepeats = false;
                for (int w = 0; w < v; ++w)
                    nextRepeats = nextRepeats || same(next, lists[w]);
                if (!nextRepeats) EXPECT_TRUE(same(lists[v], next)) << "seed " << seed << ' ' << v;
            } else {
                ASSERT_TRUE(same(lists[v], first)) << "seed " << seed << " variant " << v;
            }
        }
    }
    EXPECT_GT(repeatsFound, 0) << "no repeat among the first seeds: the test proves nothing";
    // Variant A is what rechnolo-terms and the program's rows draw after RandSeed.
    runtime::RandSeed(4711);
    const std::vector<Term> a = drawVariant({1, 20, 4711, 0});
    for (const Term& t : a)
        EXPECT_EQ(nextTask(boxesOf(1)).text, t.text);
}
