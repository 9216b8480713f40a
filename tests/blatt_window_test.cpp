// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet on screen, in the real window driven by the pupil: rechnolo --blatt CODE as main
// reads it, the sheet's tasks in the rows in the sheet's order, the sentence after its last
// task, leaving the sheet by another box, F2 asking for the code, the box that says which sheet
// is loaded and then shows the result code, and a simulated class whose codes, taken from the
// window, give the class overview its pupils' answers give.
#include "klassen_erwartung.h"
#include "klassen_simulation.h"
#include "program_fixture.h"
#include "qt_printers.h"
#include "texte.h"

#include "app/commandline.h"
#include "runtime/runtime.h"
#include "tasks/klasse.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"
#include "ui/blatt.h"
#include "ui/loesungsweg.h"
#include "ui/readout.h"
#include "vcl/controls.h"
#include "vcl/overlay.h"
#include "vcl/qt/qt.h"

#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

using namespace rechnolo;
using namespace vcl;

namespace {

using testsupport::contains;
using testsupport::join;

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
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, k, modifiers);
        QApplication::processEvents();
    }
    const Ergebnisfeld::Felder& feld() const { return blatt().fertigfeld().felder(); }
    // The box's parts that show, the code's lines among them.
    std::vector<TControl*> shownParts() const {
        const Ergebnisfeld::Felder& f = feld();
        std::vector<TControl*> parts;
        for (TControl* c : std::initializer_list<TControl*>{f.satz, f.titel, f.kopieren, f.schliessen})
            if (c->visible()) parts.push_back(c);
        for (TLabel* line : f.codezeilen)
            if (line->visible()) parts.push_back(line);
        return parts;
    }
    // The code as its lines show it.
    std::string shownCode() const {
        std::vector<std::string> lines;
        for (TLabel* line : feld().codezeilen)
            if (line->visible()) lines.push_back(line->caption());
        return join(lines, "-");
    }
    // Answers the sheet's tasks, right or wrong as given, from "Start" on.
    void doSheet(const std::vector<bool>& answers) {
        ASSERT_TRUE(pupil->press(form1->Start));
        for (const bool right : answers)
            ASSERT_TRUE(right ? pupil->answerRight() : pupil->answerWrong());
    }
    std::string openTerm() const { return pupil->row(zeilennr).term; }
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
        SCOPED_TRACE(tasks::formatCode(c.code));
        restart();
        startWith(QString::fromStdString(tasks::formatCode(c.code)).toLower());
        EXPECT_EQ(pupil->ticked(), boxDigits(c.code.box));
        EXPECT_EQ(pupil->buttons(), "S");
        EXPECT_EQ(QApplication::focusWidget(), qt::widget(*form1->Start))
            << "the focus is not on the first visible control";
        EXPECT_TRUE(blatt().laeuft());

        runtime::RandSeed(99);
        const std::vector<tasks::Term> sheet = tasks::drawVariant(c.code);
        ASSERT_TRUE(pupil->press(form1->Start));
        int right = 0;
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            ASSERT_EQ(openTerm(), sheet[i].text) << "task " << i + 1;
            EXPECT_EQ(pupil->rightAnswer(), std::to_string(sheet[i].value));
            EXPECT_TRUE(blatt().laeuft());
            ASSERT_TRUE(c.answers[i] ? pupil->answerRight() : pupil->answerWrong());
            right += c.answers[i] ? 1 : 0;
        }
        const std::string done = "Blatt fertig: " + std::to_string(right) + " von " +
                                 std::to_string(sheet.size()) + " richtig.";
        EXPECT_FALSE(blatt().laeuft());
        EXPECT_TRUE(contains(form1->announcement(), done)) << form1->announcement();
        const Ergebnisfeld& feld = blatt().fertigfeld();
        TPanel* box = feld.felder().feld;
        EXPECT_TRUE(box->visible());
        EXPECT_EQ(feld.felder().satz->caption(), done);
        EXPECT_EQ(box->color(), form1->finde<LoesungswegHelfer>()->feld().color());
        EXPECT_EQ(feld.felder().satz->font().size, 19);
        // It lies inside the visible part of the window and off the open row.
        EXPECT_LE(box->top() + box->height(), qt::window(*form1)->viewport()->height());
        EXPECT_GT(box->top(), form1->eingabe[zeilennr]->top() + form1->eingabe[zeilennr]->height());
        // Counters as always.
        EXPECT_EQ(pupil->counters(),
                  (std::vector<std::string>{std::to_string(sheet.size()), std::to_string(right),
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
    startWith(QString::fromStdString(tasks::formatCode(code)));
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
    EXPECT_TRUE(blatt().fertigfeld().code().empty());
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
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*felder.code)->focusProxy()
                                               ? qt::widget(*felder.code)->focusProxy()
                                               : qt::lineEdit(*felder.code));
    const QRect input =
        qt::widget(*felder.frage)->geometry().united(qt::widget(*felder.code)->geometry());
    for (TControl* c : std::initializer_list<TControl*>{
             form1->CheckBox1, form1->CheckBox2, form1->CheckBox3, form1->CheckBox4,
             form1->Start, form1->Ende, form1->fertig, form1->weiter, form1->Memo2,
             form1->Memo3, form1->Memo4, form1->Label2, form1->Label3, form1->fehlerfrei,
             form1->Label1, form1->feh, form1->Label4, form1->Label5, form1->Label6})
        EXPECT_FALSE(input.intersects(qt::widget(*c)->geometry()))
            << "the input covers " << c->accessibleName() << " at " << c->left() << ',' << c->top();

    // Wrong: the same words as the command line, and the input stays open with the text.
    QTest::keyClicks(qt::lineEdit(*felder.code), QStringLiteral("2222-8M3E-HUU"));
    key(Qt::Key_Return);
    const std::string refused = tasks::readCode("2222-8M3E-HUU").problem;
    EXPECT_TRUE(
        readCommandLine({"rechnolo", "--blatt", "2222-8M3E-HUU"}).text.contains(qt::text(refused)));
    EXPECT_TRUE(felder.code->visible());
    EXPECT_TRUE(felder.fehler->visible());
    EXPECT_EQ(felder.fehler->caption(), refused);
    EXPECT_EQ(form1->announcement(), refused);
    EXPECT_TRUE(input.united(qt::widget(*felder.fehler)->geometry()).bottom() <
                qt::window(*form1)->viewport()->height());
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
    QTest::keyClicks(qt::lineEdit(*felder.code),
                     QString::fromStdString(tasks::formatCode(code)).toLower());
    key(Qt::Key_Return);
    EXPECT_FALSE(felder.code->visible());
    EXPECT_TRUE(blatt().laeuft());
    EXPECT_EQ(pupil->ticked(), "4");
    EXPECT_EQ(pupil->buttons(), "S");
    EXPECT_EQ(zeilennr, 0);
    EXPECT_FALSE(form1->aufgabe[1]->visible());
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*form1->Start));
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

namespace {

QClipboard& clipboard() {
    return *QGuiApplication::clipboard();
}

} // namespace

// Before the first task the box below the ring says which sheet is loaded, off Start and the
// rows, and a reader hears it with the focused Start; it goes when the first row opens. After
// the last task it says how it went and shows the result code, large, spelled for a reader
// group by group; the code reads back as this sheet's, with the pupil's right and wrong answers.
TEST_F(BlattWindowTest, TheBoxSaysTheSheetThenShowsTheResultCode) {
    const struct {
        tasks::SheetCode code;
        const char* loaded;
        std::vector<bool> answers;
    } cases[] = {
        {{2, 10, 4711, 1}, "Rechenblatt, Variante B: 10 Aufgaben. Los geht es mit Start.",
         {true, false, true, true, false, true, true, true, false, true}},
        {{0, 3, 5, 0}, "Rechenblatt, Variante A: 3 Aufgaben. Los geht es mit Start.",
         {true, true, true}},
        {{4, 1, 77, 27}, "Rechenblatt, Variante AB: 1 Aufgabe. Los geht es mit Start.", {false}},
        {{3, 20, 9, 39}, "Rechenblatt, Variante AN: 20 Aufgaben. Los geht es mit Start.",
         {false, true, true, false, true, true, true, true, true, false, true, true, false, true,
          true, true, true, true, true, false}},
    };
    const QRegularExpression shape(QStringLiteral("^[2-9A-Z]{4}(-[2-9A-Z]{4})*(-[2-9A-Z]{1,3})?$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        startWith(QString::fromStdString(tasks::formatCode(c.code)));
        const Ergebnisfeld::Felder& f = feld();
        ASSERT_TRUE(f.feld->visible());
        EXPECT_EQ(f.satz->caption(), c.loaded);
        EXPECT_TRUE(shownCode().empty());
        EXPECT_FALSE(f.kopieren->visible());
        EXPECT_EQ(form1->Start->accessibleDescription(), c.loaded);
        const QRect box = qt::widget(*f.feld)->geometry();
        for (TControl* other : std::initializer_list<TControl*>{
                 form1->Start, form1->Ende, form1->fertig, form1->weiter, form1->Label2,
                 form1->Label3, form1->fehlerfrei, form1->Label1, form1->feh, form1->Label4,
                 form1->Label5, form1->Label6})
            EXPECT_FALSE(box.intersects(qt::widget(*other)->geometry()))
                << "the box covers " << other->accessibleName();
        // Below the tenth row, where the rows never reach.
        EXPECT_GT(f.feld->top(), 50 * 10 + 2 + 30);

        ASSERT_TRUE(pupil->press(form1->Start));
        EXPECT_FALSE(f.feld->visible()) << "the sheet's sentence outstayed the first row";
        EXPECT_TRUE(form1->Start->accessibleDescription().empty());
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            ASSERT_TRUE(c.answers[i] ? pupil->answerRight() : pupil->answerWrong());

        const int right = static_cast<int>(std::count(c.answers.begin(), c.answers.end(), true));
        ASSERT_TRUE(f.feld->visible());
        EXPECT_EQ(f.satz->caption(), "Blatt fertig: " + std::to_string(right) + " von " +
                                         std::to_string(c.code.count) + " richtig.");
        const std::string code = blatt().fertigfeld().code();
        EXPECT_TRUE(shape.match(qt::text(code)).hasMatch()) << code;
        EXPECT_EQ(shownCode(), code);
        EXPECT_EQ(f.titel->caption(), "Ergebniscode:");
        EXPECT_TRUE(f.titel->visible() && f.kopieren->visible() && f.schliessen->visible());
        EXPECT_GE(f.codezeilen[0]->font().size, f.satz->font().size * 3 / 2)
            << "the code is not large";
        const tasks::ResultReading read = tasks::readResultCode(c.code, code);
        ASSERT_TRUE(read.ok()) << read.problem;
        EXPECT_EQ(read.variant, c.code.variant);
        ASSERT_EQ(read.results.size(), c.answers.size());
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(read.results[i].right, c.answers[i]) << "task " << i + 1;
        // A reader hears the code spelled group by group, in the names and at once.
        std::vector<std::string> spoken;
        for (TLabel* line : f.codezeilen)
            if (line->visible()) spoken.push_back(line->accessibleName());
        EXPECT_EQ(join(spoken, ", "), spokenCode(code));
        EXPECT_TRUE(contains(form1->announcement(), "Ergebniscode: " + spokenCode(code) + "."))
            << form1->announcement();
        EXPECT_EQ(f.kopieren->accessibleName().empty() ? f.kopieren->caption()
                                                       : f.kopieren->accessibleName(),
                  "Kopieren");
        // Inside the window's visible part, its parts inside it and apart.
        const QRect shown = qt::widget(*f.feld)->geometry();
        EXPECT_LE(shown.bottom(), qt::window(*form1)->viewport()->height());
        for (TControl* part : shownParts())
            EXPECT_TRUE(shown.contains(qt::widget(*part)->geometry())) << part->accessibleName();
        EXPECT_LE(qt::widget(*f.codezeilen[0])->geometry().right(),
                  qt::widget(*f.kopieren)->geometry().left());
    }
}

// A reader spells a code character by character, a group at a time.
TEST(Readout, SpokenCodeSpellsGroupByGroup) {
    EXPECT_EQ(spokenCode("7K3P-QQ2A-B9XZ"), "7 K 3 P, Q Q 2 A, B 9 X Z");
    EXPECT_EQ(spokenCode("WJ58-PPTA-N4EU-7Q"), "W J 5 8, P P T A, N 4 E U, 7 Q");
}

// Ctrl+C and "Kopieren" put exactly the code on the clipboard while it shows, and Ctrl+C over a
// selection still copies the selection; Tab reaches "Kopieren"; Escape and "Schließen" close the
// box and hand the focus to the open row, F3 shows it again; the F2 input stands in its place
// for a while; another sheet's code replaces the result, and "weiter" begins that sheet.
TEST_F(BlattWindowTest, TheCodeIsCopiedClosedShownAgainAndReplacedByTheNextSheet) {
    startWith(QString::fromStdString(tasks::formatCode({2, 10, 4711, 1})));
    doSheet({true, false, true, true, false, true, true, true, false, true});
    const Ergebnisfeld::Felder& f = feld();
    const std::string code = blatt().fertigfeld().code();
    ASSERT_FALSE(code.empty());
    QLineEdit* field = qt::lineEdit(*pupil->openField());
    const auto focusField = [&] {
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    };

    // Ctrl+C in the row's field without a selection, and "Kopieren".
    for (const bool byButton : {false, true}) {
        clipboard().setText(QStringLiteral("vorher"));
        focusField();
        if (byButton)
            ASSERT_TRUE(pupil->press(f.kopieren));
        else
            key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(qt::utf8(clipboard().text()), code) << (byButton ? "Kopieren" : "Ctrl+C");
        EXPECT_TRUE(form1->announcement().starts_with("Ergebniscode kopiert"));
    }
    // A selection is copied as always.
    focusField();
    QTest::keyClicks(field, QStringLiteral("123"));
    field->selectAll();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "123");
    field->clear();

    // Tab reaches "Kopieren"; Space on it copies; Escape closes and the focus goes to the row.
    focusField();
    for (int i = 0; i < 80 && QApplication::focusWidget() != qt::widget(*f.kopieren); ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), qt::widget(*f.kopieren)) << "Tab never reached Kopieren";
    clipboard().setText(QStringLiteral("vorher"));
    key(Qt::Key_Space);
    EXPECT_EQ(qt::utf8(clipboard().text()), code);
    key(Qt::Key_Escape);
    EXPECT_FALSE(f.feld->visible());
    EXPECT_FALSE(f.kopieren->visible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Closed, Ctrl+C is the field's again.
    clipboard().setText(QStringLiteral("vorher"));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "vorher");

    // F3 shows it again and says it again; "Schließen" by Space closes it, and the Enter that
    // follows lands in the row's field, pressing nothing.
    key(Qt::Key_F3);
    EXPECT_TRUE(f.feld->visible());
    EXPECT_EQ(shownCode(), code);
    EXPECT_TRUE(contains(form1->announcement(), spokenCode(code)));
    qt::widget(*f.schliessen)->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Space);
    EXPECT_FALSE(f.feld->visible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    key(Qt::Key_Return);
    EXPECT_TRUE(qt::window(*form1)->isVisible()) << "the Enter after closing ended the program";
    EXPECT_EQ(pupil->buttons(), "f");
    key(Qt::Key_F3);
    ASSERT_TRUE(f.feld->visible());

    // The F2 input stands where the box does; closed, the box is back.
    key(Qt::Key_F2);
    ASSERT_TRUE(blatt().felder().code->visible());
    EXPECT_FALSE(f.feld->visible());
    key(Qt::Key_Escape);
    EXPECT_TRUE(f.feld->visible());
    EXPECT_EQ(shownCode(), code);

    // Another sheet: the result goes, the box says the new sheet, "weiter" begins it.
    const tasks::SheetCode next{1, 5, 808, 2};
    key(Qt::Key_F2);
    QTest::keyClicks(qt::lineEdit(*blatt().felder().code), qt::text(tasks::formatCode(next)));
    key(Qt::Key_Return);
    EXPECT_TRUE(blatt().laeuft());
    EXPECT_TRUE(f.feld->visible());
    EXPECT_EQ(f.satz->caption(), "Rechenblatt, Variante C: 5 Aufgaben. Los geht es mit weiter.");
    EXPECT_TRUE(blatt().fertigfeld().code().empty());
    EXPECT_TRUE(shownCode().empty());
    EXPECT_FALSE(f.kopieren->visible());
    EXPECT_EQ(pupil->buttons(), "w");
    EXPECT_EQ(pupil->ticked(), "1");
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*form1->weiter));
    EXPECT_EQ(form1->announcement(), f.satz->caption());
    clipboard().setText(QStringLiteral("vorher"));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().text(), "vorher") << "the old code was copied after the next sheet came";
    // Until its first answer the code may be taken again.
    key(Qt::Key_F2);
    EXPECT_TRUE(blatt().felder().code->visible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(blatt().felder().code->visible());
    ASSERT_TRUE(pupil->press(form1->weiter));
    EXPECT_EQ(openTerm(), tasks::drawVariant(next)[0].text);
    EXPECT_FALSE(f.feld->visible());
    // Once its first answer is judged, F2 waits for the sheet's end.
    ASSERT_TRUE(pupil->answerRight());
    key(Qt::Key_F2);
    EXPECT_FALSE(blatt().felder().code->visible());
    for (int i = 1; i < 5; ++i)
        ASSERT_TRUE(pupil->answerRight());
    EXPECT_EQ(f.satz->caption(), "Blatt fertig: 5 von 5 richtig.");
    EXPECT_EQ(tasks::readResultCode(next, shownCode()).variant, next.variant);
    key(Qt::Key_F2);
    EXPECT_TRUE(blatt().felder().code->visible());
}

// On a board shown scaled the box and its buttons stand inside the board, apart, and work; a
// sheet's longest codes (every task wrong, up to 200 tasks) take more lines and smaller type, and
// the box keeps off the rows.
TEST_F(BlattWindowTest, TheBoxFitsTheBoardScaledAndForLongCodes) {
    for (const int count : {20, 200}) {
        startWith(QString::fromStdString(tasks::formatCode({3, count, 9, 39})));
        const tasks::SheetCode sheet{3, count, 9, 39};
        ASSERT_TRUE(pupil->press(form1->Start));
        for (const tasks::Term& t : tasks::drawVariant(sheet)) {
            // A value some rule gives, so that the code is long.
            const tasks::Rechnung r(t.text);
            std::string wrong = std::to_string(r.value() + 1);
            for (const std::string& id : tasks::rulesPossibleIn(t))
                if (const auto v = r.fehlerWert(id); v && *v != r.value()) {
                    wrong = std::to_string(*v);
                    break;
                }
            ASSERT_TRUE(pupil->answer(wrong));
        }
        const Ergebnisfeld::Felder& f = feld();
        ASSERT_TRUE(f.feld->visible());
        EXPECT_EQ(shownCode(), blatt().fertigfeld().code());
        EXPECT_GT(f.feld->top(), 50 * 10 + 2 + 30) << "the box covers the rows";
        for (const double s : {0.65, 0.874, 1.0}) {
            SCOPED_TRACE(QStringLiteral("%1 tasks at %2").arg(count).arg(s).toStdString());
            form1->setScale(s);
            QApplication::processEvents();
            const QRect board = QRect(QPoint(0, 0), qt::content(*form1)->size())
                                    .intersected(qt::window(*form1)->viewport()->rect());
            const QRect box = qt::widget(*f.feld)->geometry();
            EXPECT_TRUE(board.contains(box));
            const std::vector<TControl*> parts = shownParts();
            for (TControl* part : parts) {
                EXPECT_TRUE(box.contains(qt::widget(*part)->geometry())) << part->accessibleName();
                for (TControl* other : parts)
                    EXPECT_TRUE(part == other || !qt::widget(*part)->geometry().intersects(
                                                     qt::widget(*other)->geometry()))
                        << part->accessibleName() << " on " << other->accessibleName();
            }
            clipboard().clear();
            ASSERT_TRUE(pupil->press(f.kopieren));
            EXPECT_EQ(qt::utf8(clipboard().text()), blatt().fertigfeld().code());
        }
    }
}

// A class of 28 does its sheets in the window, each pupil typing the answers the simulation
// gives. Their codes, taken from the clipboard as a pupil takes them and read as rechnolo-klasse
// reads them, hold each pupil's results as the window diagnosed them, and give the counts,
// groups and suggestions that the pupils' answers give.
TEST_F(BlattWindowTest, ASimulatedClassThroughTheWindowGivesItsOverview) {
    const tasks::SheetCode classSet{2, 10, 4711, 0};
    const std::vector<testsupport::SimulierterSchueler> pupils = testsupport::beispielKlasse(28);
    const std::vector<std::vector<tasks::Term>> lists = tasks::drawVariants(classSet, 28);
    std::vector<std::vector<tasks::TaskResult>> results;
    QString handedIn = QStringLiteral("Name\tErgebniscode\n");
    for (std::size_t p = 0; p < pupils.size(); ++p) {
        SCOPED_TRACE(pupils[p].name.toStdString());
        tasks::SheetCode sheet = classSet;
        sheet.variant = pupils[p].variante;
        const std::vector<tasks::Term>& list = lists[static_cast<std::size_t>(sheet.variant)];
        const auto answers = testsupport::antworten(list, pupils[p], static_cast<std::uint32_t>(p));
        results.push_back(testsupport::diagnosen(list, answers, true));
        startWith(QString::fromStdString(tasks::formatCode(sheet)));
        ASSERT_TRUE(pupil->press(form1->Start));
        for (std::size_t t = 0; t < list.size(); ++t) {
            ASSERT_EQ(openTerm(), list[t].text);
            ASSERT_TRUE(pupil->answer(std::to_string(answers[t].value_or(list[t].value))));
        }
        clipboard().clear();
        ASSERT_TRUE(pupil->press(feld().kopieren));
        const std::string code = qt::utf8(clipboard().text());
        EXPECT_EQ(code, shownCode());
        handedIn += pupils[p].name + QLatin1Char('\t') + qt::text(code) + QLatin1Char('\n');
    }

    const tasks::klasse::Uebersicht u = tasks::klasse::auswerten(classSet, handedIn.toStdString());
    ASSERT_EQ(u.gelesen, 28) << tasks::klasse::alsText(u, false);
    EXPECT_EQ(u.gefunden, 28);
    EXPECT_TRUE(u.unlesbar.empty());
    EXPECT_TRUE(u.doppelt.empty());
    EXPECT_TRUE(u.fehlend.empty());
    for (std::size_t p = 0; p < pupils.size(); ++p) {
        EXPECT_EQ(QString::fromStdString(u.schueler[p].name), pupils[p].name);
        EXPECT_EQ(u.schueler[p].variante, pupils[p].variante);
        EXPECT_TRUE(u.schueler[p].ergebnisse == results[p]) << pupils[p].name.toStdString();
    }
    const testsupport::Erwartung expected = testsupport::erwartung(pupils, results);
    testsupport::erwarteUebersicht(u, expected);
    EXPECT_EQ(expected.vorschlag.at(QStringLiteral("minus-minus")), "ganze Klasse");
}
