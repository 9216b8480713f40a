// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Targeted practice in the real window, played by a pupil who holds one wrong rule: the rows
// after the mistake alternate between practice rows and normal ones, the rule fails on every
// practice row, three right answers in a row close it, and a pupil who never learns is sent to
// the teacher after ten practice rows. Without --gezielt the rows are the generator's as
// always; the count of a mistake is said either way.
#include "program_fixture.h"
#include "qt_printers.h"
#include "texte.h"

#include "app/commandline.h"
#include "runtime/runtime.h"
#include "tasks/gezielt.h"
#include "tasks/loesungsweg.h"
#include "tasks/sheetcode.h"
#include "tasks/terms.h"
#include "ui/readout.h"
#include "ui/uebung.h"
#include "vcl/qt/qt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace rechnolo;

using testsupport::contains;
using testsupport::join;

class GezieltTest : public testsupport::ProgramTest {
  protected:
    GezieltTest() { afterTenth = Pupil::AfterTenth::goOn; }

    // The window as rechnolo --gezielt makes it, with --loesungsweg too when asked.
    void gezielt(bool loesungsweg = false) {
        einstellungen.gezielt = true;
        einstellungen.loesungsweg = loesungsweg;
        restart();
    }
    const tasks::Gezielt& uebung() const { return form1->finde<UebungHelfer>()->gezielt(); }

    // What happened to one row.
    struct Played {
        std::string term;
        std::string uebung; // the rule it practised; empty for a normal row
        bool right;
        std::string announced;
    };

// The answer of a pupil who holds the rule, on a term where it fails and the diagnosis puts the
// answer down to it first (other ties would open another rule, which is right but not what the
// test follows); nothing where the pupil answers right.
    std::optional<std::string> wrongAnswer(const std::string& term, const std::string& regel) {
        const tasks::Rechnung rechnung(term);
        const auto wrong = rechnung.fehlerWert(regel);
        if (!wrong || *wrong == rechnung.value()) return std::nullopt;
        const std::string answer = std::to_string(*wrong);
        for (const std::string& id : rechnung.diagnose(answer).fehler) {
            if (id == "vorzeichen") continue;
            if (id == regel) return answer;
            break;
        }
        return std::nullopt;
    }
};

} // namespace

// The pupil takes minus times minus as minus until three practice rows have come, then answers
// right: practice opens at the first such mistake, every second new row is a practice row on
// which the rule fails, and three right answers on practice rows close it.
TEST_F(GezieltTest, APupilWhoLearnsGetsPracticeRowsUntilTheRuleSits) {
    const std::string regel = "minus-mal-minus";
    gezielt();
    runtime::RandSeed(31);
    std::vector<Played> played;
    int practiceRowsSeen = 0;
    ASSERT_TRUE(pupil->start(2));
    for (int i = 0; i < 40; ++i) {
        const int row = rechnolo::zeilennr;
        Played p;
        p.term = form1->aufgabe[row]->caption();
        p.uebung = form1->zeilen[row].uebungsregel;
        practiceRowsSeen += !p.uebung.empty();
        const tasks::Rechnung rechnung(p.term);
        const std::optional<std::string> wrong = wrongAnswer(p.term, regel);
        p.right = !(practiceRowsSeen < 3 && wrong);
        if (!p.uebung.empty()) {
            EXPECT_TRUE(vcl::qt::widget(*form1->aufgabe[row])
                            ->accessibleDescription()
                            .contains(QStringLiteral("Übungsaufgabe zu „Minus mal Minus“")))
                << p.term;
        }
        ASSERT_TRUE(pupil->answer(p.right ? std::to_string(rechnung.value()) : *wrong));
        p.announced = form1->announcement();
        played.push_back(p);
    }

    // The first wrong answer opens the rule; from the next row on, practice and normal rows
    // take turns until it closes.
    std::size_t first = 0;
    while (first < played.size() && played[first].right)
        ++first;
    ASSERT_LT(first, played.size()) << "the pupil never met the rule";
    EXPECT_EQ(played[first].uebung, "");
    int practiceRows = 0;
    std::size_t closed = played.size();
    for (std::size_t i = first + 1; i < played.size(); ++i) {
        const bool expectedPractice = (i - first - 1) % 2 == 0;
        EXPECT_EQ(!played[i].uebung.empty(), expectedPractice) << "row " << i;
        if (played[i].uebung.empty()) continue;
        ++practiceRows;
        EXPECT_EQ(played[i].uebung, regel);
        const tasks::Rechnung rechnung(played[i].term);
        EXPECT_NE(rechnung.fehlerWert(regel), std::optional<std::int64_t>(rechnung.value()))
            << "the rule does not fail on practice row " << played[i].term;
        if (contains(played[i].announced, sitztSatz(regel))) {
            closed = i;
            break;
        }
    }
    // Two wrong practice rows, then three right ones in a row.
    ASSERT_LT(closed, played.size()) << "the rule never closed";
    EXPECT_EQ(practiceRows, 2 + 3);
    EXPECT_TRUE(contains(played[closed].announced, "richtig. Minus mal Minus sitzt jetzt."))
        << played[closed].announced;
    for (std::size_t i = closed + 1; i < played.size(); ++i)
        EXPECT_TRUE(played[i].uebung.empty()) << "a practice row after the rule sat";
    EXPECT_TRUE(uebung().offen().empty());
}

// A pupil who never learns: after ten practice rows the rule closes, the worked solution of the
// tenth asks for the teacher, and the rule opens no more in this run.
TEST_F(GezieltTest, APupilWhoNeverLearnsIsSentToTheTeacher) {
    const std::string regel = "minus-mal-minus";
    gezielt(true);
    runtime::RandSeed(31);
    std::vector<Played> played;
    ASSERT_TRUE(pupil->start(2));
    for (int i = 0; i < 60; ++i) {
        const int row = rechnolo::zeilennr;
        Played p;
        p.term = form1->aufgabe[row]->caption();
        p.uebung = form1->zeilen[row].uebungsregel;
        const tasks::Rechnung rechnung(p.term);
        // On a practice row the rule always fails: this pupil always gives its value there.
        const auto always = rechnung.fehlerWert(regel);
        const std::optional<std::string> wrong =
            !p.uebung.empty() && always && *always != rechnung.value()
                ? std::optional(std::to_string(*always))
                : wrongAnswer(p.term, regel);
        p.right = !wrong;
        ASSERT_TRUE(pupil->answer(p.right ? std::to_string(rechnung.value()) : *wrong));
        p.announced = form1->announcement();
        played.push_back(p);
    }
    int practiceRows = 0;
    for (const Played& p : played) {
        if (p.uebung.empty()) continue;
        ++practiceRows;
        EXPECT_FALSE(p.right) << "the rule fails on every practice row";
        EXPECT_EQ(contains(p.announced, lehrerSatz(regel)), practiceRows == 10)
            << "practice row " << practiceRows;
    }
    EXPECT_EQ(practiceRows, tasks::Gezielt::hoechstens);
    EXPECT_TRUE(uebung().offen().empty());
}

// Without --gezielt the rows are the generator's draws as they always were, mistakes or not;
// the count of a repeated mistake is said all the same.
TEST_F(GezieltTest, WithoutItTheRowsAreTheGeneratorsAsAlways) {
    const std::string regel = "minus-mal-minus";
    runtime::RandSeed(31);
    std::vector<std::string> rows;
    int repeated = 0;
    ASSERT_TRUE(pupil->start(2));
    for (int i = 0; i < 40; ++i) {
        const int row = rechnolo::zeilennr;
        rows.push_back(form1->aufgabe[row]->caption());
        EXPECT_TRUE(form1->zeilen[row].uebungsregel.empty());
        const tasks::Rechnung rechnung(rows.back());
        const auto wrong = rechnung.fehlerWert(regel);
        const bool answerWrong = wrong && *wrong != rechnung.value();
        ASSERT_TRUE(
            pupil->answer(answerWrong ? std::to_string(*wrong) : std::to_string(rechnung.value())));
        if (answerWrong) {
            // Row 10's lines are gone with "weiter", which this pupil presses at once.
            const std::vector<std::string> lines = form1->zeilen[row].loesungszeilen;
            for (const std::string& line : lines)
                if (line.starts_with("Diesen Fehler hast du jetzt schon")) ++repeated;
            EXPECT_FALSE(contains(join(lines, "\n"), "Übungsaufgaben"));
        }
    }
    EXPECT_GT(repeated, 0) << "no mistake was counted twice";
    // The same seed through the generator alone: Start draws row 1, each answer the next.
    runtime::RandSeed(31);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(tasks::nextTask({false, true, false, false}).text, rows[i]) << "row " << i;
}

// With a worksheet on screen, practice waits until the sheet's last task is judged: the rows
// keep the sheet's tasks in order, and the row after the last is the first practice row.
TEST_F(GezieltTest, PracticeWaitsForTheSheetsLastTask) {
    const tasks::SheetCode code{2, 4, 4711, 0};
    const CommandLine line = readCommandLine(
        {QStringLiteral("rechnolo"), QStringLiteral("--gezielt"), QStringLiteral("--blatt"),
         QString::fromStdString(tasks::formatCode(code))});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.text.toStdString();
    einstellungen = line.einstellungen;
    restart();
    showMainWindow();
    ASSERT_TRUE(pupil->press(form1->Start));
    const std::vector<tasks::Term> sheet = tasks::drawVariant(code);
    ASSERT_EQ(sheet.size(), 4u);
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        const int row = rechnolo::zeilennr;
        ASSERT_EQ(form1->aufgabe[row]->caption(), sheet[i].text) << "task " << i + 1;
        EXPECT_TRUE(form1->zeilen[row].uebungsregel.empty()) << "task " << i + 1;
        // The first task is answered with a mistake a rule is named for; it opens practice.
        std::string answer = std::to_string(sheet[i].value);
        if (i == 0) {
            const tasks::Rechnung rechnung(sheet[i].text);
            for (int d = 1; d < 300 && answer == std::to_string(sheet[i].value); ++d)
                for (const int candidate : {sheet[i].value + d, sheet[i].value - d}) {
                    const std::vector<std::string> named =
                        rechnung.diagnose(std::to_string(candidate)).fehler;
                    if (!named.empty() && named != std::vector<std::string>{"vorzeichen"}) {
                        answer = std::to_string(candidate);
                        break;
                    }
                }
        }
        ASSERT_TRUE(pupil->answer(answer));
        if (i == 0) {
            ASSERT_FALSE(uebung().offen().empty());
        }
    }
    EXPECT_FALSE(form1->zeilen[rechnolo::zeilennr].uebungsregel.empty())
        << "the row after the sheet is no practice row";
}
