// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet on screen, in the real window driven by the pupil: rechnolo --blatt CODE as main
// reads it, the sheet's tasks in the rows in the sheet's order, the sentence after its last
// task, leaving the sheet by another box, and F2 asking for the code before the first answer.
#include "program_fixture.h"

#include "app/commandline.h"
#include "runtime/runtime.h"
#include "tasks/sheetcode.h"
#include "ui/blatt.h"
#include "ui/loesungsweg.h"
#include "vcl/overlay.h"
#include "vcl/controls.h"

#include <QLineEdit>
#include <QTest>

using namespace rechnolo;
using namespace vcl;

namespace {

class BlattWindowTest : public testsupport::ProgramTest {
  protected:
    BlattWindowTest() { afterTenth = Pupil::AfterTenth::goOn; }

    // The window as main sets it up for "rechnolo --blatt CODE", shown.
    void startWith(const QString& code) {
        const CommandLine line =
            readCommandLine({QStringLiteral("rechnolo"), QStringLiteral("--blatt"), code});
        ASSERT_EQ(line.action, CommandLine::Action::Run) << line.text.toStdString();
        einstellungen = line.einstellungen;
        restart();
        showMainWindow();
    }
    BlattHelfer& blatt() const { return *form1->finde<BlattHelfer>(); }
    void key(Qt::Key k) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, k);
        QApplication::processEvents();
    }
    QString openTerm() const { return pupil->row(zeilennr).term; }
};

std::string boxDigits(int box) {
    return box == 0 ? std::string() : std::to_string(box);
}

// The rows take the sheet's tasks in order, over "weiter" too, whatever the answers; after the
// last the window says how it went, in a box in the worked solution's colour, and the reader
// hears it; then the rows go on as always, drawing from the program's own generator, which the
// sheet left untouched, and the box stays.
TEST_F(BlattWindowTest, RowsTakeTheSheetsTasksThenSayHowItWent) {
    const struct {
        tasks::SheetCode code;
        std::vector<bool> answers; // right or wrong, one per task
    } cases[] = {
        {{2, 12, 4711, 2}, {true, false, true, true, false, true, true, true, false, true, true,
                            false}},
        {{0, 3, 5, 0}, {true, true, true}},
        {{4, 2, 4294967295u, 39}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tasks::formatCode(c.code).toStdString());
        restart();
        startWith(tasks::formatCode(c.code).toLower());
        EXPECT_EQ(pupil->ticked(), boxDigits(c.code.box));
        EXPECT_EQ(pupil->buttons(), "S");
        EXPECT_EQ(QApplication::focusWidget(), form1->Start->widget())
            << "the focus is not on the first visible control";
        EXPECT_TRUE(blatt().laeuft());

        runtime::RandSeed(99);
        const std::vector<tasks::Term> sheet = tasks::drawVariant(c.code);
        ASSERT_TRUE(pupil->press(form1->Start));
        int right = 0;
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            ASSERT_EQ(openTerm(), sheet[i].text) << "task " << i + 1;
            EXPECT_EQ(pupil->rightAnswer(), QString::number(sheet[i].value));
            EXPECT_TRUE(blatt().laeuft());
            ASSERT_TRUE(c.answers[i] ? pupil->answerRight() : pupil->answerWrong());
            right += c.answers[i] ? 1 : 0;
        }
        const QString done = QStringLiteral("Blatt fertig: %1 von %2 richtig.")
                                 .arg(right)
                                 .arg(sheet.size());
        EXPECT_FALSE(blatt().laeuft());
        EXPECT_TRUE(form1->announcement().contains(done)) << form1->announcement().toStdString();
        const Ergebnisfeld& feld = blatt().fertigfeld();
        TPanel* box = feld.felder().feld;
        EXPECT_TRUE(box->visible());
        EXPECT_EQ(feld.felder().satz->caption(), done);
        EXPECT_EQ(box->color(), form1->finde<LoesungswegHelfer>()->feld().color());
        EXPECT_EQ(feld.felder().satz->font().size, 19);
        // It lies inside the visible part of the window and off the open row.
        EXPECT_LE(box->top() + box->height(), form1->viewport()->height());
        EXPECT_GT(box->top(), form1->eingabe[zeilennr]->top() + form1->eingabe[zeilennr]->height());
        // Counters as always.
        EXPECT_EQ(pupil->counters(),
                  QStringList({QString::number(sheet.size()), QString::number(right),
                               pupil->counters()[2]}));

        // The next row is the program's own: the first draw after RandSeed(99).
        runtime::RandSeed(99);
        const tasks::Term own = tasks::nextTask(tasks::boxesOf(c.code.box));
        EXPECT_EQ(openTerm(), own.text);
        ASSERT_TRUE(pupil->answerRight());
        EXPECT_TRUE(box->visible()) << "the next answer took the result away";
        EXPECT_EQ(feld.felder().satz->caption(), done);
    }
}

// A row written under another box leaves the sheet for good: ticking the sheet's box again
// brings its tasks no more.
TEST_F(BlattWindowTest, AnotherBoxLeavesTheSheetForGood) {
    const tasks::SheetCode code{1, 20, 31, 1};
    const std::vector<tasks::Term> sheet = tasks::drawVariant(code);
    startWith(tasks::formatCode(code));
    ASSERT_TRUE(pupil->press(form1->Start));
    ASSERT_EQ(openTerm(), sheet[0].text);
    ASSERT_TRUE(pupil->answerRight());
    ASSERT_EQ(openTerm(), sheet[1].text);
    // Switching while a row is open keeps that row; the next row is written under box 3.
    pupil->choose(3);
    ASSERT_TRUE(pupil->answerRight());
    EXPECT_FALSE(blatt().laeuft());
    EXPECT_NE(openTerm(), sheet[2].text);
    pupil->choose(1);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pupil->answerWrong());
        for (const tasks::Term& t : sheet)
            EXPECT_NE(openTerm(), t.text) << "a task of the left sheet came back";
    }
    EXPECT_FALSE(blatt().offen(zeilennr));
    EXPECT_FALSE(blatt().fertigfeld().sichtbar()) << "a left sheet is never done";
    EXPECT_TRUE(blatt().fertigfeld().code().isEmpty());
}

// F2 before the first answer asks for the code below the counters, over no box or button. A
// wrong code is refused in the words of the command line and the input stays open; Escape
// closes it; a right code starts the sheet as --blatt does, also from a row not yet judged.
// After the first answer F2 asks nothing.
TEST_F(BlattWindowTest, F2AsksForTheCodeBeforeTheFirstAnswer) {
    showMainWindow();
    const BlattHelfer::Felder& felder = blatt().felder();
    key(Qt::Key_F2);
    ASSERT_TRUE(felder.code->visible());
    EXPECT_TRUE(felder.frage->visible());
    EXPECT_EQ(felder.frage->caption(), "Code des Rechenblatts:");
    EXPECT_EQ(QApplication::focusWidget(), felder.code->widget()->focusProxy()
                                               ? felder.code->widget()->focusProxy()
                                               : felder.code->lineEdit());
    const QRect input = felder.frage->widget()->geometry().united(
        felder.code->widget()->geometry());
    for (TControl* c : std::initializer_list<TControl*>{
             form1->CheckBox1, form1->CheckBox2, form1->CheckBox3, form1->CheckBox4,
             form1->Start, form1->Ende, form1->fertig, form1->weiter, form1->Memo2,
             form1->Memo3, form1->Memo4, form1->Label2, form1->Label3, form1->fehlerfrei,
             form1->Label1, form1->feh, form1->Label4, form1->Label5, form1->Label6})
        EXPECT_FALSE(input.intersects(c->widget()->geometry()))
            << "the input covers " << c->accessibleName().toStdString() << " at "
            << c->left() << ',' << c->top();

    // Wrong: the same words as the command line, and the input stays open with the text.
    QTest::keyClicks(felder.code->lineEdit(), QStringLiteral("2222-8M3E-HUU"));
    key(Qt::Key_Return);
    const QString refused = tasks::readCode(QStringLiteral("2222-8M3E-HUU")).problem;
    EXPECT_TRUE(readCommandLine({"rechnolo", "--blatt", "2222-8M3E-HUU"}).text.contains(refused));
    EXPECT_TRUE(felder.code->visible());
    EXPECT_TRUE(felder.fehler->visible());
    EXPECT_EQ(felder.fehler->caption(), refused);
    EXPECT_EQ(form1->announcement(), refused);
    EXPECT_TRUE(input.united(felder.fehler->widget()->geometry()).bottom() <
                form1->viewport()->height());
    EXPECT_FALSE(blatt().laeuft());
    EXPECT_EQ(pupil->buttons(), "");

    key(Qt::Key_Escape);
    EXPECT_FALSE(felder.code->visible());
    EXPECT_FALSE(felder.fehler->visible());
    EXPECT_FALSE(blatt().laeuft());
    EXPECT_NE(QApplication::focusWidget(), nullptr);

    // A row begun but not judged gives way to the sheet.
    pupil->choose(2);
    ASSERT_TRUE(pupil->press(form1->Start));
    const tasks::SheetCode code{4, 5, 808, 3};
    key(Qt::Key_F2);
    ASSERT_TRUE(felder.code->visible());
    QTest::keyClicks(felder.code->lineEdit(), tasks::formatCode(code).toLower());
    key(Qt::Key_Return);
    EXPECT_FALSE(felder.code->visible());
    EXPECT_TRUE(blatt().laeuft());
    EXPECT_EQ(pupil->ticked(), "4");
    EXPECT_EQ(pupil->buttons(), "S");
    EXPECT_EQ(zeilennr, 0);
    EXPECT_FALSE(form1->aufgabe[1]->visible());
    EXPECT_EQ(QApplication::focusWidget(), form1->Start->widget());
    ASSERT_TRUE(pupil->press(form1->Start));
    const std::vector<tasks::Term> sheet = tasks::drawVariant(code);
    EXPECT_EQ(openTerm(), sheet[0].text);
    ASSERT_TRUE(pupil->answerRight());
    EXPECT_EQ(openTerm(), sheet[1].text);

    // Judged once, F2 is no longer the sheet's.
    key(Qt::Key_F2);
    EXPECT_FALSE(felder.code->visible());
}

} // namespace
