// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's helpers (ui/helfer.h): a helper of the test's own is called at each fixed point,
// in the round's order, and needs nothing but a place in the list; the sentences a reader hears
// after an answer come in the order of the helpers; and every row's value, read by the engine,
// is the window's ergebnis.
#include "program_fixture.h"
#include "qt_printers.h"

#include "app/commandline.h"
#include "runtime/runtime.h"
#include "tasks/sheetcode.h"
#include "ui/blatt.h"
#include "ui/helfer.h"
#include "ui/readout.h"
#include "vcl/qt/qt.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace rechnolo;

namespace {

// Writes down each call with what the window shows at that moment, gives row 2 of the first
// round a task of its own and adds a sentence to what the reader hears.
class Probe : public Helfer {
  public:
    explicit Probe(TForm1& form) : form_(form) {}
    QStringList log;

    std::optional<tasks::Term> aufgabe(int zeile, Zeile&) override {
        log << QStringLiteral("aufgabe %1, zeilennr %2").arg(zeile).arg(zeilennr);
        if (zeile == 2 && !eigene_) {
            eigene_ = true;
            return tasks::Term{"2 + 3 · 4", 14};
        }
        return std::nullopt;
    }
    void gewertet(Wertung& w) override {
        log << QStringLiteral("gewertet %1 (%2), anzahl %3, Label2 %4")
                   .arg(w.zeile)
                   .arg(vcl::qt::text(form_.bewertung[w.zeile]->caption()))
                   .arg(anzahl)
                   .arg(vcl::qt::text(form_.Label2->caption()));
        w.ansage.push_back("Probe");
    }
    void weitergerueckt() override {
        log << QStringLiteral("weitergerueckt, zeilennr %1, aufgabe shown %2")
                   .arg(zeilennr)
                   .arg(form_.eingabe.contains(zeilennr) && form_.eingabe[zeilennr]->visible());
    }
    void rundeEndet() override {
        log << QStringLiteral("rundeEndet, row 10 %1")
                   .arg(form_.bewertung[10]->caption().empty() ? "empty" : "judged");
    }
    bool taste(vcl::WORD& key, vcl::TShiftState) override {
        log << QStringLiteral("taste %1").arg(key);
        return false;
    }

  private:
    TForm1& form_;
    bool eigene_ = false;
};

class HelferTest : public testsupport::ProgramTest {
  protected:
    HelferTest() { afterTenth = Pupil::AfterTenth::goOn; }
};

TEST_F(HelferTest, AHelperOfItsOwnIsCalledAtEachFixedPointInTheRoundsOrder) {
    auto own = std::make_unique<Probe>(*form1);
    Probe& probe = *own;
    form1->helfer.push_back(std::move(own));
    showMainWindow();

    ASSERT_TRUE(pupil->start(1));
    ASSERT_TRUE(pupil->answerRight());
    // Its own task stands in row 2, with the engine's value and the window's.
    EXPECT_EQ(pupil->row(2).term, "2 + 3 · 4");
    EXPECT_EQ(ergebnis, 14);
    EXPECT_EQ(form1->zeilen[2].wert, 14);
    ASSERT_TRUE(pupil->answer("14"));
    EXPECT_TRUE(form1->announcement().ends_with("Schon 2 fehlerfreie Aufgaben "
                                                "nacheinander. Probe."))
        << form1->announcement();
    // A key no other helper takes reaches it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    for (int row = 3; row <= 10; ++row)
        ASSERT_TRUE(pupil->answerRight());

    QStringList expected{"aufgabe 1, zeilennr 1",
                         "gewertet 1 (richtig), anzahl 1, Label2 1",
                         "aufgabe 2, zeilennr 2",
                         "weitergerueckt, zeilennr 2, aufgabe shown 1",
                         "gewertet 2 (richtig), anzahl 2, Label2 2",
                         "aufgabe 3, zeilennr 3",
                         "weitergerueckt, zeilennr 3, aufgabe shown 1",
                         QStringLiteral("taste %1").arg(vcl::VK_F1 + 4)};
    for (int row = 3; row <= 9; ++row)
        expected << QStringLiteral("gewertet %1 (richtig), anzahl %1, Label2 %1").arg(row)
                 << QStringLiteral("aufgabe %1, zeilennr %1").arg(row + 1)
                 << QStringLiteral("weitergerueckt, zeilennr %1, aufgabe shown 1").arg(row + 1);
    // The tenth: "weiter" instead of a row; the pupil goes on, and the round ends before the
    // rows are cleared and row 1 opens again.
    expected << "gewertet 10 (richtig), anzahl 10, Label2 10"
             << "weitergerueckt, zeilennr 11, aufgabe shown 0" << "rundeEndet, row 10 judged"
             << "aufgabe 1, zeilennr 1";
    EXPECT_EQ(probe.log.join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

// With practice, the worked solution and a sheet all at work, one wrong answer to the sheet's
// only task: the reader hears the verdict, the counts, the worked solution ending with what
// practice says, and last that the sheet is done.
TEST_F(HelferTest, TheReaderHearsTheHelpersSentencesInTheirOrder) {
    const tasks::SheetCode code{2, 1, 4711, 0};
    const CommandLine line = readCommandLine(
        {QStringLiteral("rechnolo"), QStringLiteral("--gezielt"), QStringLiteral("--loesungsweg"),
         QStringLiteral("--blatt"), QString::fromStdString(tasks::formatCode(code))});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.text.toStdString();
    einstellungen = line.einstellungen;
    restart();
    showMainWindow();
    const tasks::Term task = tasks::drawVariant(code).at(0);

    // An answer with a named mistake that opens practice.
    const tasks::Rechnung rechnung(task.text);
    std::string answer, rule;
    for (int d = 1; d < 300 && answer.empty(); ++d)
        for (const int candidate : {task.value + d, task.value - d}) {
            const std::vector<std::string> named =
                rechnung.diagnose(std::to_string(candidate)).fehler;
            if (!named.empty() && named.front() != "vorzeichen") {
                answer = std::to_string(candidate);
                rule = named.front();
                break;
            }
        }
    ASSERT_FALSE(answer.empty()) << "no named mistake for " << task.text;

    ASSERT_TRUE(pupil->press(form1->Start));
    ASSERT_EQ(pupil->row(1).term, task.text);
    ASSERT_TRUE(pupil->answer(answer));

    const std::vector<std::string>& weg = form1->zeilen[1].loesungssaetze;
    ASSERT_FALSE(weg.empty());
    EXPECT_EQ(weg.back(), uebungFolgtSatz(rule));
    const std::string said = form1->announcement();
    std::vector<std::string> heard{verdictName(1, false, task.value), countSentence(1, 0),
                                   streakSentence(0), loesungswegName(1)};
    heard.insert(heard.end(), weg.begin(), weg.end());
    heard.insert(heard.end(),
                 {"Blatt fertig: 0 von 1 richtig.",
                  "Ergebniscode: " + spokenCode(form1->finde<BlattHelfer>()->fertigfeld().code()),
                  "Strg+C kopiert ihn, F3 zeigt ihn wieder"});
    EXPECT_EQ(said, sentences(heard));
    // The next row is practice's, now that the sheet is done.
    EXPECT_EQ(form1->zeilen[2].uebungsregel, rule);
}

// Every row's value as the engine reads the term is the window's ergebnis, over every box, with
// practice rows among them.
TEST_F(HelferTest, EveryRowsValueIsTheWindowsErgebnis) {
    einstellungen.gezielt = true;
    for (int box = 0; box <= 4; ++box) {
        SCOPED_TRACE(box);
        restart();
        runtime::RandSeed(static_cast<std::uint32_t>(100 + box));
        ASSERT_TRUE(pupil->start(box));
        int practiceRows = 0;
        for (int i = 0; i < 150; ++i) {
            const Zeile& row = form1->zeilen[zeilennr];
            ASSERT_TRUE(row.rechnung.error().empty()) << row.rechnung.term();
            ASSERT_EQ(row.wert, ergebnis) << row.rechnung.term();
            EXPECT_EQ(row.rechnung.term(), pupil->row(zeilennr).term);
            practiceRows += !row.uebungsregel.empty();
            // Every fourth answer wrong, by the first rule that fails on the term, to open
            // practice where the box allows it.
            std::string answer = pupil->rightAnswer();
            if (i % 4 == 3)
                for (const std::string& id : tasks::fehlerIds())
                    if (const auto wrong = row.rechnung.fehlerWert(id); wrong && *wrong != row.wert) {
                        answer = std::to_string(*wrong);
                        break;
                    }
            ASSERT_TRUE(pupil->answer(answer));
        }
        if (box != 0 && box != 4) {
            EXPECT_GT(practiceRows, 0) << "no practice row came";
        }
    }
}

} // namespace
