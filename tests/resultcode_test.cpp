// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pupil's result code: every outcome read back at every place, typing mistakes and other
// class sets refused, the lengths a teacher was promised, the manual's example, and the rule
// list a code was written with.
#include "klassen_simulation.h"
#include "qt_printers.h"
#include "run.h"
#include "tasks/loesungsweg.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

using namespace rechnolo::tasks;

namespace {

// Every outcome a task allows: right, wrong with no rule, then every ordered list of up to
// three of its possible rules.
std::vector<TaskResult> outcomesOf(const Term& task) {
    const std::vector<std::string> possible = rulesPossibleIn(task);
    std::vector<TaskResult> all{TaskResult{}, TaskResult{false, {}}};
    for (const std::string& a : possible) {
        all.push_back({false, {a}});
        for (const std::string& b : possible) {
            if (b == a) continue;
            all.push_back({false, {a, b}});
            for (const std::string& c : possible)
                if (c != a && c != b) all.push_back({false, {a, b, c}});
        }
    }
    return all;
}

int lengthOf(const std::string& code) {
    return static_cast<int>(code.size() - std::count(code.begin(), code.end(), '-'));
}

// The first n rules of a list, as QStringList::mid(0, n) gave them.
std::vector<std::string> firstRules(const std::vector<std::string>& rules, std::size_t n) {
    return {rules.begin(), rules.begin() + static_cast<std::ptrdiff_t>(std::min(n, rules.size()))};
}

std::string describe(const std::vector<TaskResult>& results) {
    std::string s;
    for (const TaskResult& r : results) {
        if (r.right) {
            s += ".";
            continue;
        }
        s += "[";
        for (std::size_t i = 0; i < r.rules.size(); ++i)
            s += (i > 0 ? "," : "") + r.rules[i];
        s += "]";
    }
    return s;
}

// Codes of a few sheets to refuse changes of; the results mix every kind of outcome.
std::vector<std::pair<SheetCode, QString>> pinnedCodes() {
    std::vector<std::pair<SheetCode, QString>> codes;
    for (const SheetCode& sheet : {SheetCode{2, 10, 2026, 1}, SheetCode{3, 20, 77, 39},
                                   SheetCode{0, 1, 5, 0}, SheetCode{1, 200, 4294967295u, 12}}) {
        const std::vector<Term> tasks = drawVariant(sheet);
        std::vector<TaskResult> results(tasks.size());
        for (std::size_t i = 0; i < tasks.size(); i += 3) {
            const std::vector<TaskResult> all = outcomesOf(tasks[i]);
            results[i] = all[(i * 7 + 1) % all.size()];
        }
        codes.emplace_back(sheet, QString::fromStdString(formatResultCode(sheet, tasks, results)));
    }
    return codes;
}

} // namespace

// Each task takes each of its outcomes in one of the codes, the others varying around it, and
// every code reads back to the same results and variant. Right answers stay among them.
TEST(ResultCode, EveryOutcomeAtEveryPositionReadsBack) {
    for (const SheetCode& sheet : {SheetCode{1, 1, 3, 0}, SheetCode{3, 10, 11, 7},
                                   SheetCode{3, 20, 4711, 39}, SheetCode{1, 200, 99, 5}}) {
        const std::vector<Term> tasks = drawVariant(sheet);
        std::vector<std::vector<TaskResult>> outcomes;
        std::size_t most = 0;
        for (const Term& t : tasks) {
            outcomes.push_back(outcomesOf(t));
            most = std::max(most, outcomes.back().size());
        }
        // Long sheets get fewer rounds: every outcome of every task still comes round once.
        for (std::size_t round = 0; round < most; ++round) {
            std::vector<TaskResult> results;
            for (std::size_t i = 0; i < tasks.size(); ++i)
                results.push_back(outcomes[i][(round + i * 5) % outcomes[i].size()]);
            const QString code = QString::fromStdString(formatResultCode(sheet, tasks, results));
            ASSERT_FALSE(code.isEmpty());
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[2-9A-HJKMNP-Z]{4}(-[2-9A-HJKMNP-Z]{4})+$"))
                            .match(code)
                            .hasMatch())
                << code.toStdString();
            // Typed in lower case with blanks for hyphens, as a pupil might.
            QString typed = code.toLower();
            typed.replace(u'-', u' ');
            const ResultReading reading = readResultCode(sheet, typed.toStdString());
            ASSERT_TRUE(reading.ok()) << reading.problem;
            EXPECT_EQ(reading.variant, sheet.variant);
            ASSERT_EQ(reading.results, results)
                << sheet.count << " tasks, round " << round << ": " << describe(results) << " read as "
                << describe(reading.results);
        }
    }
}

// What the diagnosis says about wrong answers is what the code keeps: its first three rules, in
// its order. Slips and rule values over many generated tasks.
TEST(ResultCode, KeepsTheDiagnosisOfRealAnswers) {
    for (int box = 0; box <= 4; ++box) {
        const SheetCode sheet{box, 20, 1234u + static_cast<unsigned>(box), 3};
        const std::vector<Term> tasks = drawVariant(sheet);
        for (int pupil = 0; pupil < 10; ++pupil) {
            testsupport::SimulierterSchueler s;
            s.variante = sheet.variant;
            for (int r = 0; r < 10; ++r)
                if ((pupil + r) % 3 == 0)
                    s.regeln.push_back({QString::fromStdString(resultRuleIds()[r]), 0.5});
            s.versehen = 0.2;
            const auto results = testsupport::simulate(tasks, s, static_cast<std::uint32_t>(pupil));
            const ResultReading reading =
                readResultCode(sheet, formatResultCode(sheet, tasks, results));
            ASSERT_TRUE(reading.ok()) << reading.problem;
            EXPECT_EQ(reading.results, results) << "box " << box << ", pupil " << pupil;
        }
    }
}

TEST(ResultCode, RefusesEveryChangedCharacterAndEverySwapOfNeighbours) {
    for (const auto& [sheet, code] : pinnedCodes()) {
        ASSERT_TRUE(readResultCode(sheet, code.toStdString()).ok()) << code.toStdString();
        QString compact = code;
        compact.remove(u'-');
        for (qsizetype i = 0; i < compact.size(); ++i) {
            for (const char* p = codeAlphabet; *p; ++p) {
                if (compact[i] == QLatin1Char(*p)) continue;
                QString changed = compact;
                changed[i] = QLatin1Char(*p);
                EXPECT_FALSE(readResultCode(sheet, changed.toStdString()).ok())
                    << code.toStdString() << " with " << *p << " at " << i;
            }
            if (i + 1 < compact.size() && compact[i] != compact[i + 1]) {
                QString swapped = compact;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(readResultCode(sheet, swapped.toStdString()).ok())
                    << code.toStdString() << " swapped at " << i;
            }
        }
        // A character dropped or doubled changes the length: refused too.
        EXPECT_FALSE(readResultCode(sheet, compact.chopped(1).toStdString()).ok());
        EXPECT_FALSE(readResultCode(sheet, (compact + compact.back()).toStdString()).ok());
    }
}

// A code read against another class set (another seed, box or count) passes about once in
// 31 · 512 reads; 20,000 reads may let a few through, never dozens.
TEST(ResultCode, RefusesCodesOfAnotherClassSetAllButATinyShare) {
    const SheetCode own{2, 20, 500, 0};
    std::vector<QString> codes;
    const std::vector<std::vector<Term>> lists = drawVariants(own, 5);
    for (int v = 0; v < 5; ++v) {
        SheetCode sheet = own;
        sheet.variant = v;
        for (int wrong = 0; wrong < 4; ++wrong) {
            std::vector<TaskResult> results(20);
            for (int i = 0; i < wrong; ++i)
                results[static_cast<std::size_t>(i * 5 + v)] = TaskResult{false, {}};
            codes.push_back(QString::fromStdString(
                formatResultCode(sheet, lists[static_cast<std::size_t>(v)], results)));
        }
    }
    int passed = 0, reads = 0;
    for (std::uint32_t seed = 0; reads < 20000; ++seed) {
        if (seed == own.seed) continue;
        const SheetCode other{static_cast<int>(seed % 5), seed % 3 == 0 ? 20 : 10 + int(seed % 15),
                              seed, 0};
        for (const QString& code : codes) {
            ++reads;
            passed += readResultCode(other, code.toStdString()).ok() ? 1 : 0;
        }
    }
    EXPECT_LE(passed, 6) << passed << " of " << reads;
    // And the own set reads every one.
    for (const QString& code : codes)
        EXPECT_TRUE(readResultCode(own, code.toStdString()).ok()) << code.toStdString();
}

// The limits: 12 characters for 10 tasks with up to 3 wrong, 16 for 20 with up to 5, on sheets
// of every difficulty; the longest code is really reached; 200 tasks still get a code.
TEST(ResultCode, LengthGrowsOnlyWithTheMistakesAndKeepsItsLimits) {
    for (int box = 0; box <= 4; ++box)
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            const SheetCode ten{box, 10, seed, 0}, twenty{box, 20, seed, 0};
            EXPECT_LE(longestResultCode(drawVariants(ten, 1)[0], 3), 12) << box << " " << seed;
            EXPECT_LE(longestResultCode(drawVariants(twenty, 1)[0], 5), 16) << box << " " << seed;
        }
    // Five wrong tasks, each with as many rules as it allows, in the last variant.
    const SheetCode sheet{3, 20, 8, 39};
    const std::vector<Term> tasks = drawVariant(sheet);
    std::vector<TaskResult> results(20);
    for (std::size_t i = 15; i < 20; ++i) {
        std::vector<std::string> rules = rulesPossibleIn(tasks[i]);
        std::reverse(rules.begin(), rules.end());
        results[i] = {false, firstRules(rules, 3)};
    }
    const std::string worst = formatResultCode(sheet, tasks, results);
    EXPECT_LE(lengthOf(worst), 16) << worst;
    EXPECT_EQ(lengthOf(formatResultCode(sheet, tasks, std::vector<TaskResult>(20))),
              minResultCodeLength);
    // Lengths never shrink as mistakes are added.
    std::vector<TaskResult> growing(20);
    int last = 0;
    for (std::size_t i = 0; i < 20; ++i) {
        growing[i] = {false, firstRules(rulesPossibleIn(tasks[i]), 1)};
        const int length = lengthOf(formatResultCode(sheet, tasks, growing));
        EXPECT_GE(length, last);
        last = length;
    }
    // Two hundred tasks, all wrong with three rules: long, within its limit, read back.
    const SheetCode big{3, 200, 1, 0};
    const std::vector<Term> bigTasks = drawVariant(big);
    std::vector<TaskResult> allWrong;
    for (const Term& t : bigTasks)
        allWrong.push_back({false, firstRules(rulesPossibleIn(t), 3)});
    const std::string longCode = formatResultCode(big, bigTasks, allWrong);
    EXPECT_LE(lengthOf(longCode), maxResultCodeLength(200));
    EXPECT_EQ(readResultCode(big, longCode).results, allWrong);
    // Past a sheet's longest code, refused at once.
    EXPECT_FALSE(readResultCode(SheetCode{3, 10, 1, 0}, longCode).ok());
}

TEST(ResultCode, RefusesWhatIsNoCodeInWords) {
    const SheetCode sheet{2, 10, 2026, 0};
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "8, 12, 16"},
        {"ABCD-EFG", "8, 12, 16"},
        {"ABCD-EFGH-I234", "»I« kommt in keinem Code vor"},
        {"2222-4USB-XCG", "8, 12, 16"},
        {"ABCD-EFGH-JKMN", "passt nicht"},
    };
    for (const auto& c : cases) {
        const ResultReading reading = readResultCode(sheet, c.text);
        EXPECT_FALSE(reading.ok()) << c.text;
        EXPECT_NE(reading.problem.find(c.says), std::string::npos)
            << c.text << ": " << reading.problem;
    }
    // Results that do not fit the sheet give no code.
    EXPECT_TRUE(formatResultCode(sheet, std::vector<TaskResult>(9)).empty());
    EXPECT_TRUE(formatResultCode(SheetCode{2, 10, 2026, 40}, std::vector<TaskResult>(10)).empty());
    // A variant beyond the set's size is refused when the size is known.
    const std::string code =
        formatResultCode(SheetCode{2, 10, 2026, 5}, std::vector<TaskResult>(10));
    EXPECT_TRUE(readResultCode(sheet, code, 6).ok());
    EXPECT_FALSE(readResultCode(sheet, code, 5).ok());
}

// Rule numbers are for good: every rule of the engine has one, and the numbers stay as the
// manual lists them.
TEST(ResultCode, EveryRuleHasItsFixedNumber) {
    const std::vector<std::string>& ids = resultRuleIds();
    const auto indexOf = [&](const std::string& id) {
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    for (const Regel& r : regeln())
        EXPECT_NE(indexOf(r.id), -1) << r.id << " has no number";
    for (const std::string& id : ids)
        EXPECT_NE(regel(id), nullptr) << id;
    EXPECT_EQ(indexOf("minus-minus"), 4);
    EXPECT_EQ(indexOf("minus-mal-plus"), 9);
}

// The manual's example, read from the manual page itself.
TEST(ResultCode, ManualExampleReadsBack) {
    QFile page(testsupport::binaryDir() + QStringLiteral("/data/man/rechnolo-klasse.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    QString text = QString::fromUtf8(page.readAll());
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const auto m = QRegularExpression(QStringLiteral("Variant B of the sheet\\n\\.B (\\S+)\\n[\\s\\S]*?"
                                                     "gives the result code\\n\\.BR (\\S+) \\."))
                       .match(text);
    ASSERT_TRUE(m.hasMatch()) << "the example is not in the manual page";
    const CodeReading sheet = readCode(m.captured(1).toStdString());
    ASSERT_TRUE(sheet.code.has_value()) << sheet.problem;
    EXPECT_EQ(*sheet.code, (SheetCode{2, 10, 2026, 1}));
    const ResultReading reading = readResultCode(*sheet.code, m.captured(2).toStdString());
    ASSERT_TRUE(reading.ok()) << reading.problem;
    EXPECT_EQ(reading.variant, 1);
    std::vector<TaskResult> expected(10);
    expected[1] = {false, {"minus-minus"}};
    expected[3] = {false, {"minus-mal-plus", "minus-minus"}};
    expected[7] = {false, {"zwei-minus-plus", "minus-mal-plus", "minus-minus"}};
    expected[8] = {false, {}};
    EXPECT_EQ(reading.results, expected) << describe(reading.results);
}

// A code names the rule list it was written with. Today's list is the first, so every code
// keeps its form; a reader refuses a newer list's code in words instead of misreading it, and a
// reader with a longer list reads an older list's code with that part of the list.
TEST(ResultCode, KnowsTheRuleListItWasWrittenWith) {
    const SheetCode sheet{3, 20, 77, 6};
    const std::vector<Term> tasks = drawVariant(sheet);
    std::vector<TaskResult> results(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); i += 2) {
        const std::vector<TaskResult> all = outcomesOf(tasks[i]);
        results[i] = all[(i * 5 + 3) % all.size()];
    }
    const int today = static_cast<int>(resultRuleIds().size());
    ASSERT_EQ(today, firstRuleListLength);
    EXPECT_EQ(formatResultCodeForRuleList(sheet, tasks, results, today),
              formatResultCode(sheet, tasks, results));

    const char* const newer = "ist mit einer neueren Version von Rechnolo geschrieben";
    const char* const mismatch = "passt nicht zu diesem Blatt";
    const struct {
        int writtenWith, readWith;
        const char* says; // null: read
    } cases[] =
        {
            {today, today, nullptr},         {today + 1, today, newer},
            {today + 4, today, newer},       {today + 10, today, newer},
            {today + 11, today, mismatch}, // beyond the lists a reader tells apart
            {today, today + 3, nullptr},   // an older version's code, read by a newer version
            {today + 2, today + 5, nullptr}, {today + 5, today + 2, newer},
        };
    for (const auto& c : cases) {
        const std::string code = formatResultCodeForRuleList(sheet, tasks, results, c.writtenWith);
        ASSERT_FALSE(code.empty());
        const ResultReading reading = readResultCodeForRuleList(sheet, code, 0, c.readWith);
        const std::string where = "written with " + std::to_string(c.writtenWith) +
                                  " rules, read with " + std::to_string(c.readWith);
        if (!c.says) {
            ASSERT_TRUE(reading.ok()) << where << ": " << reading.problem;
            EXPECT_EQ(reading.ruleList, c.writtenWith) << where;
            EXPECT_EQ(reading.variant, sheet.variant) << where;
            EXPECT_EQ(reading.results, results) << where;
            continue;
        }
        EXPECT_FALSE(reading.ok()) << where;
        EXPECT_TRUE(reading.results.empty()) << where;
        EXPECT_NE(reading.problem.find(c.says), std::string::npos)
            << where << ": " << reading.problem;
        EXPECT_EQ(reading.problem.rfind("»" + code + "«", 0), 0u) << reading.problem;
        EXPECT_EQ(reading.ruleList, c.says == newer ? c.writtenWith : 0) << where;
    }

    // A newer version's code with a typing mistake is a typing mistake.
    std::string typo = formatResultCodeForRuleList(sheet, tasks, results, today + 1);
    typo[2] = typo[2] == 'Z' ? 'Y' : 'Z';
    EXPECT_NE(readResultCode(sheet, typo).problem.find(mismatch), std::string::npos);
}
