// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution in the main window: how it opens (a click on a verdict, F1, by itself
// with --loesungsweg), how it closes (Escape, a click elsewhere, "weiter", the next judged
// answer), what it shows and what a screen reader gets, and that it leaves the focus, the open
// row, the buttons and the difficulty boxes alone. First the form library's overlay and key
// preview on a bare form, then the program.
#include "program_fixture.h"
#include "qt_printers.h"
#include "reader.h"
#include "texte.h"

#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"
#include "ui/loesungsweg.h"
#include "ui/rows.h"
#include "vcl/overlay.h"
#include "vcl/qt/qt.h"

#include <QAccessible>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace rechnolo;
using namespace vcl;

using testsupport::accessible;
using testsupport::descriptionOf;
using testsupport::readText;

namespace {
using testsupport::contains;
using testsupport::join;
// The lists one after another.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> lists) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}
QRect boundsOf(const TControl* control) {
    return QRect(control->left(), control->top(), control->width(), control->height());
}
// A click in the middle of a widget, or at a point of it.
void clickOn(QWidget* widget, QPoint at = QPoint()) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      at.isNull() ? widget->rect().center() : at);
    QApplication::processEvents();
}

// ---- The form library --------------------------------------------------------------------

class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm>();
        form->setClientSize(400, 300);
        field = createControl<TEdit>(form.get());
        field->setBounds(10, 10, 120, 20);
        button = createControl<TButton>(form.get());
        button->setCaption("ok");
        button->setBounds(10, 250, 80, 30);
        overlay = createControl<TOverlay>(form.get());
        overlay->Hide();
        // A field made after the overlay would lie above it, were it not raised when shown.
        later = createControl<TEdit>(form.get());
        later->setBounds(150, 60, 100, 20);
        form->Show();
        qt::widget(*field)->setFocus();
        QApplication::processEvents();
    }
    void open() {
        overlay->setLines({"erste Zeile", "zweite Zeile"});
        overlay->setBounds(140, 50, overlay->naturalWidth(), overlay->sizeFor(300).height);
        overlay->Show();
        QApplication::processEvents();
    }
    std::unique_ptr<TForm> form;
    TEdit* field = nullptr;
    TButton* button = nullptr;
    TOverlay* overlay = nullptr;
    TEdit* later = nullptr;
};

// Shown, it lies in front of everything, takes no focus and no tab place, and the focused
// field goes on taking the keys; Escape closes it and goes no further, and after that Escape
// is the field's again.
TEST_F(OverlayTest, ShowsInFrontWithoutTheFocusAndEscapeClosesIt) {
    const auto tabOrder = form->tabOrderList();
    open();
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(form->tabOrderList(), tabOrder);
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*field));
    const QPoint overLater = qt::widget(*later)->geometry().center();
    EXPECT_EQ(qt::content(*form)->childAt(overLater), qt::widget(*overlay))
        << "a control made after the overlay covers it";

    QTest::keyClicks(qt::widget(*field), QStringLiteral("-12"));
    EXPECT_EQ(field->text(), "-12");
    EXPECT_TRUE(overlay->visible()) << "typing closed the overlay";

    int escapesSeen = 0;
    struct EscapeCounter : QObject {
        int& seen;
        explicit EscapeCounter(int& s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                ++seen;
            return false;
        }
    } counter(escapesSeen);
    qt::widget(*field)->installEventFilter(&counter);
    QTest::keyClick(qt::widget(*field), Qt::Key_Escape);
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(escapesSeen, 0) << "the Escape that closed the overlay reached the field";
    QTest::keyClick(qt::widget(*field), Qt::Key_Escape);
    EXPECT_EQ(escapesSeen, 1) << "with the overlay closed, Escape is the field's";
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*field));
}

// A press anywhere else in the form closes it, and the press still does its own work; a press
// on the overlay leaves it open and reaches nothing below.
TEST_F(OverlayTest, APressElsewhereClosesItAndStillCounts) {
    open();
    clickOn(qt::widget(*overlay));
    EXPECT_TRUE(overlay->visible()) << "a click on the overlay closed it";

    int clicks = 0;
    button->OnClick = [&clicks] { ++clicks; };
    clickOn(qt::widget(*button));
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(clicks, 1) << "the click that closed the overlay did not press the button";

    open();
    clickOn(qt::content(*form), QPoint(300, 200)); // bare form
    EXPECT_FALSE(overlay->visible());
    open();
    clickOn(qt::widget(*later));
    EXPECT_FALSE(overlay->visible());
}

// The size it asks for: the longest line sets the width, a narrower width wraps and grows
// taller, and the lines read as one text with line breaks.
TEST_F(OverlayTest, SizeFollowsTheLines) {
    overlay->setLines({"kurz", "eine viel längere Zeile mit Wörtern"});
    const TSize natural = overlay->sizeFor(1000);
    EXPECT_EQ(natural.width, overlay->naturalWidth());
    const TSize narrow = overlay->sizeFor(natural.width / 2);
    EXPECT_EQ(narrow.width, natural.width / 2);
    EXPECT_GT(narrow.height, natural.height);
    EXPECT_EQ(overlay->text(), "kurz\neine viel längere Zeile mit Wörtern");
    EXPECT_EQ(readText(qt::widget(*overlay)), qt::text(overlay->text()));
}

// A form with key preview hands its keys to OnKeyDown before the focused control, once per
// press, wherever the focus is in it; a key set to 0 goes no further.
TEST_F(OverlayTest, KeyPreviewSeesTheKeysFirst) {
    std::vector<WORD> seen;
    form->OnKeyDown = [&seen](WORD& key, TShiftState shift) {
        seen.push_back(shift == ssShift ? WORD(key | 0x8000) : key);
        if (key == VK_F1) key = 0;
    };
    form->setKeyPreview(true);
    int f1Reached = 0;
    struct F1Counter : QObject {
        int& reached;
        explicit F1Counter(int& r) : reached(r) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1)
                ++reached;
            return false;
        }
    } counter(f1Reached);
    for (QWidget* focus : {qt::widget(*field), qt::widget(*button)}) {
        focus->setFocus();
        QApplication::processEvents();
        focus->installEventFilter(&counter);
        QTest::keyClick(focus, Qt::Key_F1);
        QTest::keyClick(focus, Qt::Key_F2, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_A);
        focus->removeEventFilter(&counter);
    }
    EXPECT_EQ(seen, (std::vector<WORD>{VK_F1, WORD((VK_F1 + 1) | 0x8000), VK_F1,
                                       WORD((VK_F1 + 1) | 0x8000)}));
    EXPECT_EQ(f1Reached, 0) << "a key set to 0 reached the focused control";
    form->setKeyPreview(false);
    QTest::keyClick(qt::widget(*field), Qt::Key_F1);
    EXPECT_EQ(seen.size(), 4u) << "OnKeyDown ran without key preview";
}

// ---- The program -------------------------------------------------------------------------

class WorkedSolutionTest : public testsupport::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        showMainWindow();
    }
    void start(int box = 3) {
        ASSERT_TRUE(pupil->start(box));
        focusField();
    }
    void focusField() {
        if (form1->eingabe.contains(zeilennr)) qt::widget(*form1->eingabe[zeilennr])->setFocus();
        QApplication::processEvents();
    }
    // Answers the open row through its field and "fertig", and puts the focus back in the
    // next open field, where the pupil types on.
    void answer(const std::string& text) {
        ASSERT_TRUE(pupil->answer(text)) << "no row open";
        focusField();
    }
    void right() { answer(pupil->rightAnswer()); }
    void wrong() { answer(runtime::IntToStr(ergebnis + 1)); }
    // Writes this term into the open row, as zeile writes a term, so that a row holds a chosen
    // task.
    void setTerm(const std::string& term) {
        const int r = zeilennr;
        TFont font = form1->aufgabe[r]->font();
        font.size = 23;
        form1->aufgabe[r]->setFont(font);
        form1->aufgabe[r]->setCaption(term);
        shrinkToEndBefore(*form1->aufgabe[r], termRightLimit);
        const tasks::Loesungsweg weg = tasks::loesungsweg(term);
        ASSERT_TRUE(weg.error.empty()) << term;
        ergebnis = std::int32_t(weg.value);
        form1->zeilen[r] = Zeile(tasks::Term{term, ergebnis});
    }
    void pressF1() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
    }
    TOverlay& weg() const { return form1->finde<LoesungswegHelfer>()->feld(); }
    bool open() const { return weg().visible(); }
    // The row whose worked solution shows, by the name a reader finds; 0 while none shows.
    int shownRow() const {
        if (!open()) return 0;
        const QString name = qt::text(weg().accessibleName());
        const QString prefix = QStringLiteral("Lösungsweg zu Aufgabe ");
        return name.startsWith(prefix) ? name.mid(prefix.size()).toInt() : -1;
    }
};

// F1 does nothing until a row is judged, then opens the row judged last, wherever the focus
// is in the window; a click on a verdict opens that row.
TEST_F(WorkedSolutionTest, F1OpensTheRowJudgedLastAndAClickOnAVerdictItsRow) {
    pressF1();
    EXPECT_FALSE(open()) << "F1 opened something before the round";
    start();
    pressF1();
    EXPECT_FALSE(open()) << "F1 opened something with no row judged";

    right();
    wrong();
    right();
    for (QWidget* focus : {qt::widget(*form1->eingabe[4]), qt::widget(*form1->fertig),
                           qt::widget(*form1->CheckBox3), qt::widget(*form1->eingabe[1])}) {
        SCOPED_TRACE(focus->accessibleName().toStdString());
        focus->setFocus();
        QApplication::processEvents();
        pressF1();
        EXPECT_EQ(shownRow(), 3);
        EXPECT_EQ(QApplication::focusWidget(), focus) << "opening it moved the focus";
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(open());
    }
    focusField();
    for (int row : {1, 2, 3, 2}) {
        SCOPED_TRACE(row);
        clickOn(qt::widget(*form1->bewertung[row]));
        EXPECT_EQ(shownRow(), row);
        EXPECT_EQ(QApplication::focusWidget(), qt::widget(*form1->eingabe[4]));
    }
    pressF1();
    EXPECT_EQ(shownRow(), 3) << "F1 goes by the row judged last, not the one shown";
}

// Escape, a click elsewhere, the next judged answer and "weiter" close it; an empty answer
// judges nothing and leaves it open. After "weiter" no row is judged, so F1 does nothing.
TEST_F(WorkedSolutionTest, EscapeAClickElsewhereTheNextAnswerAndWeiterCloseIt) {
    start();
    wrong();
    pressF1();
    ASSERT_TRUE(open());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(open());

    struct Elsewhere {
        const char* what;
        QWidget* widget;
    };
    const Elsewhere spots[] = {
        {"task label of row 1", qt::widget(*form1->aufgabe[1])},
        {"the counters' caption", qt::widget(*form1->Label6)},
        {"the bare window", qt::content(*form1)},
        {"the open answer field", qt::widget(*form1->eingabe[2])},
    };
    for (const Elsewhere& spot : spots) {
        SCOPED_TRACE(spot.what);
        pressF1();
        ASSERT_TRUE(open());
        QPoint at = spot.widget->rect().center();
        if (spot.widget == qt::content(*form1)) at = QPoint(1000, 700);
        clickOn(spot.widget, at);
        EXPECT_FALSE(open());
    }

    clickOn(qt::widget(*form1->bewertung[1]));
    ASSERT_TRUE(open());
    clickOn(qt::widget(weg()));
    EXPECT_TRUE(open()) << "a click on the worked solution closed it";
    answer(std::string());
    EXPECT_TRUE(open()) << "an empty field judged nothing, and nothing should close";
    right();
    EXPECT_FALSE(open()) << "the next judged answer left it open";

    while (zeilennr <= 10)
        right();
    pressF1();
    EXPECT_EQ(shownRow(), 10);
    qt::button(*form1->weiter)->click();
    EXPECT_FALSE(open());
    focusField();
    pressF1();
    EXPECT_FALSE(open()) << "F1 opened a row of the round before";
}

// While it shows, the focus stays in the open field and typing goes on there, also after a
// click on the verdict; the window looks as before once it closes.
TEST_F(WorkedSolutionTest, FocusStaysAndTypingGoesOn) {
    start();
    wrong();
    QApplication::processEvents();
    const QImage before = qt::window(*form1)->grab().toImage();
    QWidget* field = qt::widget(*form1->eingabe[2]);
    ASSERT_EQ(QApplication::focusWidget(), field);

    clickOn(qt::widget(*form1->bewertung[1]));
    ASSERT_TRUE(open());
    EXPECT_EQ(qt::widget(weg())->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("-4"));
    pressF1();
    QTest::keyClicks(field, QStringLiteral("2"));
    EXPECT_EQ(form1->eingabe[2]->text(), "-42");
    EXPECT_TRUE(open()) << "typing closed it";
    EXPECT_EQ(QApplication::focusWidget(), field);

    QTest::keyClick(field, Qt::Key_Escape);
    form1->eingabe[2]->setText(std::string());
    QApplication::processEvents();
    EXPECT_EQ(qt::window(*form1)->grab().toImage(), before)
        << "the window is not as before once it closed";
}

// The window taken down while it shows leaves nothing that still watches the keys and the
// mouse: a press and an Escape elsewhere afterwards reach their own widget.
TEST_F(WorkedSolutionTest, AWindowTakenDownWhileItShowsLeavesNothingBehind) {
    start();
    wrong();
    pressF1();
    ASSERT_TRUE(open());
    TearDown();
    QLineEdit other;
    other.show();
    other.setFocus();
    QApplication::processEvents();
    clickOn(&other);
    QTest::keyClicks(&other, QStringLiteral("7"));
    QTest::keyClick(&other, Qt::Key_F1);
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.text(), "7");
    SetUp();
}

// With --loesungsweg a wrong answer opens it by itself, and the reader hears it with the
// verdict; a right answer does not, nor does any answer without the option.
TEST_F(WorkedSolutionTest, LoesungswegOptionOpensItAfterAWrongAnswerOnly) {
    const struct {
        bool option;
        const char* answers; // r right, w wrong
        const char* opened;  // after each answer: 1 shown, 0 not
    } cases[] = {
        {false, "wwrw", "0000"},
        {true, "rwrwwr", "010110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option ? "--loesungsweg" : "without option");
        einstellungen.loesungsweg = c.option;
        restart();
        start();
        for (std::size_t i = 0; c.answers[i]; ++i) {
            SCOPED_TRACE(i + 1);
            const int row = zeilennr;
            const bool wrongAnswer = c.answers[i] == 'w';
            wrongAnswer ? wrong() : right();
            EXPECT_EQ(open(), c.opened[i] == '1');
            if (!open()) continue;
            EXPECT_EQ(shownRow(), row);
            EXPECT_TRUE(form1->announcement().starts_with(form1->bewertung[row]->accessibleName() +
                                                          ". Von "));
            EXPECT_TRUE(contains(form1->announcement(),
                                 "Lösungsweg zu Aufgabe " + std::to_string(row) + ". "));
        }
    }
}

// A mistake the pupil made before comes first among equally small explanations: -8 for
// 6 - 2 · (-2) - 10 fits minus times plus at the product and minus-minus at the subtraction.
TEST_F(WorkedSolutionTest, AMistakeMadeBeforeComesFirst) {
    const std::string term = "6 - 2 · (-2) - 10";
    const auto hintsAndWhere = [&](int row) {
        const std::vector<std::string>& lines = form1->zeilen[row].loesungszeilen;
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line == tasks::hinweis("minus-minus") || line == tasks::hinweis("minus-mal-plus") ||
                line.starts_with("Hier: "))
                found.push_back(line);
        return found;
    };
    start();
    setTerm(term);
    answer("-8");
    EXPECT_EQ(hintsAndWhere(1), (std::vector<std::string>{tasks::hinweis("minus-mal-plus"),
                                                          tasks::hinweis("minus-minus"),
                                                          "Hier: 2 · (-2) ergibt -4, nicht 4."}));
    restart();
    start();
    setTerm("5 - (-2)");
    answer("3"); // minus-minus alone
    setTerm(term);
    answer("-8");
    EXPECT_EQ(hintsAndWhere(2), (std::vector<std::string>{tasks::hinweis("minus-minus"),
                                                          tasks::hinweis("minus-mal-plus"),
                                                          "Hier: 6 - (-4) ergibt 10, nicht 2."}));
}

// What it shows and what a reader gets: the term, each step, after a wrong answer the answer
// as judged, the hints, the step where the working went wrong marked in words and the sentence
// that says what the pupil had there. Editing the field afterwards changes nothing of it.
TEST_F(WorkedSolutionTest, ShowsTheStepsTheJudgedAnswerAndTheHints) {
    start();
    const std::string term = "-3 - (-2) · (-4 - (-1))";
    setTerm(term);
    answer("3"); // -3 - (-2) taken first, or (-2) · (-3) as -6
    setTerm(term);
    right();
    const std::string spoken =
        "minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus 4 "
        "minus Klammer auf minus 1 Klammer zu Klammer zu";
    const std::vector<std::string> steps{term, "= -3 - (-2) · (-3)", "= -3 - 6", "= -9"};
    const std::string spokenSteps =
        spoken + ". gleich minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus 3 "
                 "Klammer zu. gleich minus 3 minus 6. gleich minus 9.";
    const tasks::Diagnose diagnose = tasks::Rechnung(term).diagnose("3");
    ASSERT_EQ(diagnose.fehler, (std::vector<std::string>{"links-nach-rechts", "minus-mal-minus"}));
    const std::vector<std::string> hints = diagnose.hinweise;
    ASSERT_EQ(hints.size(), 2u);
    // The line that shows (-2) · (-3) worked out is where the pupil's working went elsewhere.
    const std::vector<std::string> marked{term, "= -3 - (-2) · (-3)", "→ = -3 - 6   ← hier",
                                          "= -9"};
    const std::string spokenMarked =
        spoken +
        ". gleich minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus 3 "
        "Klammer zu. gleich minus 3 minus 6, hier ist der Fehler passiert. gleich minus 9.";
    const std::string where = "Hier: -3 - (-2) · (-3) ergibt -9, nicht 3.";
    const std::string spokenWhere =
        "Hier: minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus "
        "3 Klammer zu ergibt minus 9, nicht 3.";
    // Hints are sentences of their own: said as they stand, a missing full stop added.
    const auto closed = [](const std::vector<std::string>& lines) {
        std::vector<std::string> said;
        for (const std::string& line : lines)
            said.push_back(line.ends_with('.') ? line : line + '.');
        return join(said, " ");
    };

    form1->eingabe[1]->setText("-9");
    const struct {
        int row;
        std::vector<std::string> lines;
        std::string said;
        int markedLine;
    } rows[] = {
        {1, concat({{"Lösungsweg zu Aufgabe 1"}, marked, {"Deine Antwort: 3"}, hints, {where}}),
         spokenMarked + " Deine Antwort: 3. " + closed(hints) + " " + spokenWhere, 3},
        {2, concat({{"Lösungsweg zu Aufgabe 2"}, steps}), spokenSteps, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        clickOn(qt::widget(*form1->bewertung[r.row]));
        ASSERT_EQ(shownRow(), r.row);
        EXPECT_EQ(weg().lines(), r.lines);
        EXPECT_EQ(weg().markedLine(), r.markedLine);
        EXPECT_EQ(readText(qt::widget(weg())), qt::text(join(r.lines, "\n")));
        EXPECT_EQ(descriptionOf(qt::widget(weg())), qt::text(r.said));
        EXPECT_EQ(descriptionOf(qt::widget(*form1->bewertung[r.row])), qt::text(r.said));
        EXPECT_EQ(form1->announcement(),
                  "Lösungsweg zu Aufgabe " + std::to_string(r.row) + ". " + r.said);
        EXPECT_EQ(accessible(qt::widget(weg()))->text(QAccessible::Name),
                  QStringLiteral("Lösungsweg zu Aufgabe %1").arg(r.row));
    }
    // Every task label is described by its term in words, and "weiter" empties what it empties.
    while (zeilennr <= 10) {
        const int row = zeilennr;
        const std::string generated = form1->aufgabe[row]->caption();
        EXPECT_EQ(descriptionOf(qt::widget(*form1->aufgabe[row])),
                  qt::text(tasks::loesungsweg(generated).spoken))
            << generated;
        for (const char* sign : {"·", "(", ")"})
            EXPECT_FALSE(descriptionOf(qt::widget(*form1->aufgabe[row])).contains(sign)) << sign;
        right();
    }
    qt::button(*form1->weiter)->click();
    for (int row = 1; row <= 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(descriptionOf(qt::widget(*form1->bewertung[row])), "");
        if (row > 1) {
            EXPECT_EQ(descriptionOf(qt::widget(*form1->aufgabe[row])), "");
        }
    }
    EXPECT_EQ(descriptionOf(qt::widget(*form1->aufgabe[1])),
              qt::text(tasks::loesungsweg(form1->aufgabe[1]->caption()).spoken));
}

// Where it lies: in front of the judged rows but never over the open row, a button, a
// difficulty box or its caption, and inside the visible window; for every open row, for the
// longest terms a template makes, with several hints, and for a pasted page as the answer.
TEST_F(WorkedSolutionTest, KeepsClearOfTheOpenRowTheButtonsAndTheBoxes) {
    const struct {
        const char* term;
        const char* answer;
    } cases[] = {
        {"-10 - (-10) · (-5 - (-5)) - (-10) - (-10) · (-10)", "100"},
        {"-10 - (-5 - (-5)) · (-10) - (-10) - (-10) · (-10)", "100"},
        {"-10 - (-10) · (-5 - (-5)) - (-10) - (-10) · (-10)", nullptr}, // a page pasted
    };
    std::string page = std::string(5000, '8') + "\n\t";
    for (int i = 0; i < 3000; ++i)
        page += "·";
    for (const auto& task : cases) {
        SCOPED_TRACE(task.term);
        restart();
        start();
        for (int row = 1; row <= 10; ++row) {
            SCOPED_TRACE(row);
            setTerm(task.term);
            answer(task.answer ? std::string(task.answer) : page);
            for (int shown : {row, 1}) {
                clickOn(qt::widget(*form1->bewertung[shown]));
                ASSERT_EQ(shownRow(), shown);
                const QRect panel = boundsOf(&weg());
                EXPECT_TRUE(
                    QRect(QPoint(0, 0), qt::window(*form1)->viewport()->size()).contains(panel))
                    << "it reaches out of the visible window";
                std::vector<TControl*> clear{form1->Start,     form1->Ende,      form1->fertig,
                                             form1->weiter,    form1->CheckBox1, form1->CheckBox2,
                                             form1->CheckBox3, form1->CheckBox4, form1->Memo2,
                                             form1->Memo3,     form1->Memo4};
                if (zeilennr <= 10)
                    for (TControl* c : {static_cast<TControl*>(form1->eingabe[zeilennr]),
                                        static_cast<TControl*>(form1->aufgabe[zeilennr]),
                                        static_cast<TControl*>(form1->gleich[zeilennr])})
                        clear.push_back(c);
                for (TControl* c : clear) {
                    if (!c->visible()) continue;
                    EXPECT_FALSE(panel.intersects(boundsOf(c)))
                        << qt::widget(*c)->accessibleName().toStdString() << " " << c->left() << ","
                        << c->top() << " is covered";
                }
                // Every line is there, the hints included, and a pasted page is cut short.
                const std::vector<std::string> lines = weg().lines();
                const tasks::Rechnung rechnung(task.term);
                const tasks::Diagnose d =
                    rechnung.diagnose(task.answer ? std::string(task.answer) : page);
                // From the second row on the same mistake is counted ("schon 2-mal").
                const int gezaehlt = shown > 1 && !d.fehler.empty() ? 1 : 0;
                EXPECT_EQ(lines.size(), 1 + rechnung.steps().size() + 1 + d.hinweise.size() +
                                            (d.wo ? 1 : 0) + gezaehlt);
                EXPECT_LE(weg().sizeFor(panel.width()).height, panel.height())
                    << "the lines are cut";
                // Counted in UTF-16 units, as the window's text is.
                for (const std::string& line : lines)
                    EXPECT_LT(qt::text(line).size(), 80) << qt::text(line).left(80).toStdString();
            }
            clickOn(qt::content(*form1), QPoint(1000, 700));
        }
    }
}

} // namespace
