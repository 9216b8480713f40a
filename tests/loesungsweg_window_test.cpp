// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution in the main window: how it opens (a click on a verdict, F1, by itself
// with --loesungsweg), how it closes (Escape, a click elsewhere, "weiter", the next judged
// answer), what it shows and what a screen reader gets, and that it leaves the focus, the open
// row, the buttons and the difficulty boxes alone. First the form library's overlay and key
// preview on a bare form, then the program.
#include "program_fixture.h"
#include "reader.h"
#include "qt_printers.h"
#include "utf8_qt.h"

#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"
#include "ui/loesungsweg.h"
#include "ui/rows.h"
#include "vcl/overlay.h"

#include <QAccessible>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rechnolo;
using namespace vcl;

using testsupport::accessible;
using testsupport::descriptionOf;
using testsupport::readText;

namespace {
// The engine's text is UTF-8; the window's is QString.
using testsupport::q;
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
        button->setCaption(QStringLiteral("ok"));
        button->setBounds(10, 250, 80, 30);
        overlay = createControl<TOverlay>(form.get());
        overlay->Hide();
        // A field made after the overlay would lie above it, were it not raised when shown.
        later = createControl<TEdit>(form.get());
        later->setBounds(150, 60, 100, 20);
        form->Show();
        field->widget()->setFocus();
        QApplication::processEvents();
    }
    void open() {
        overlay->setLines({QStringLiteral("erste Zeile"), QStringLiteral("zweite Zeile")});
        overlay->setBounds(140, 50, overlay->naturalWidth(), overlay->sizeFor(300).height());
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
    EXPECT_EQ(QApplication::focusWidget(), field->widget());
    const QPoint overLater = later->widget()->geometry().center();
    EXPECT_EQ(form->content()->childAt(overLater), overlay->widget())
        << "a control made after the overlay covers it";

    QTest::keyClicks(field->widget(), QStringLiteral("-12"));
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
    field->widget()->installEventFilter(&counter);
    QTest::keyClick(field->widget(), Qt::Key_Escape);
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(escapesSeen, 0) << "the Escape that closed the overlay reached the field";
    QTest::keyClick(field->widget(), Qt::Key_Escape);
    EXPECT_EQ(escapesSeen, 1) << "with the overlay closed, Escape is the field's";
    EXPECT_EQ(QApplication::focusWidget(), field->widget());
}

// A press anywhere else in the form closes it, and the press still does its own work; a press
// on the overlay leaves it open and reaches nothing below.
TEST_F(OverlayTest, APressElsewhereClosesItAndStillCounts) {
    open();
    clickOn(overlay->widget());
    EXPECT_TRUE(overlay->visible()) << "a click on the overlay closed it";

    int clicks = 0;
    button->OnClick = [&clicks] { ++clicks; };
    clickOn(button->widget());
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(clicks, 1) << "the click that closed the overlay did not press the button";

    open();
    clickOn(form->content(), QPoint(300, 200)); // bare form
    EXPECT_FALSE(overlay->visible());
    open();
    clickOn(later->widget());
    EXPECT_FALSE(overlay->visible());
}

// The size it asks for: the longest line sets the width, a narrower width wraps and grows
// taller, and the lines read as one text with line breaks.
TEST_F(OverlayTest, SizeFollowsTheLines) {
    overlay->setLines(
        {QStringLiteral("kurz"), QStringLiteral("eine viel längere Zeile mit Wörtern")});
    const QSize natural = overlay->sizeFor(1000);
    EXPECT_EQ(natural.width(), overlay->naturalWidth());
    const QSize narrow = overlay->sizeFor(natural.width() / 2);
    EXPECT_EQ(narrow.width(), natural.width() / 2);
    EXPECT_GT(narrow.height(), natural.height());
    EXPECT_EQ(overlay->text(), "kurz\neine viel längere Zeile mit Wörtern");
    EXPECT_EQ(readText(overlay->widget()), overlay->text());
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
    for (QWidget* focus : {field->widget(), button->widget()}) {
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
    QTest::keyClick(field->widget(), Qt::Key_F1);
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
        if (form1->eingabe.contains(zeilennr)) form1->eingabe[zeilennr]->widget()->setFocus();
        QApplication::processEvents();
    }
    // Answers the open row through its field and "fertig", and puts the focus back in the
    // next open field, where the pupil types on.
    void answer(const QString& text) {
        ASSERT_TRUE(pupil->answer(text)) << "no row open";
        focusField();
    }
    void right() { answer(pupil->rightAnswer()); }
    void wrong() { answer(QString::fromStdString(runtime::IntToStr(ergebnis + 1))); }
    // Writes this term into the open row, as zeile writes a term, so that a row holds a chosen
    // task.
    void setTerm(const QString& term) {
        const int r = zeilennr;
        TFont font = form1->aufgabe[r]->font();
        font.size = 23;
        form1->aufgabe[r]->setFont(font);
        form1->aufgabe[r]->setCaption(term);
        shrinkToEndBefore(*form1->aufgabe[r], termRightLimit);
        const tasks::Loesungsweg weg = tasks::loesungsweg(term.toStdString());
        ASSERT_TRUE(weg.error.empty()) << term.toStdString();
        ergebnis = std::int32_t(weg.value);
        form1->zeilen[r] = Zeile(tasks::Term{term.toStdString(), ergebnis});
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
        const QString name = weg().accessibleName();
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
    for (QWidget* focus : {form1->eingabe[4]->widget(), form1->fertig->widget(),
                           form1->CheckBox3->widget(), form1->eingabe[1]->widget()}) {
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
        clickOn(form1->bewertung[row]->widget());
        EXPECT_EQ(shownRow(), row);
        EXPECT_EQ(QApplication::focusWidget(), form1->eingabe[4]->widget());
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
        {"task label of row 1", form1->aufgabe[1]->widget()},
        {"the counters' caption", form1->Label6->widget()},
        {"the bare window", form1->content()},
        {"the open answer field", form1->eingabe[2]->widget()},
    };
    for (const Elsewhere& spot : spots) {
        SCOPED_TRACE(spot.what);
        pressF1();
        ASSERT_TRUE(open());
        QPoint at = spot.widget->rect().center();
        if (spot.widget == form1->content()) at = QPoint(1000, 700);
        clickOn(spot.widget, at);
        EXPECT_FALSE(open());
    }

    clickOn(form1->bewertung[1]->widget());
    ASSERT_TRUE(open());
    clickOn(weg().widget());
    EXPECT_TRUE(open()) << "a click on the worked solution closed it";
    answer(QString());
    EXPECT_TRUE(open()) << "an empty field judged nothing, and nothing should close";
    right();
    EXPECT_FALSE(open()) << "the next judged answer left it open";

    while (zeilennr <= 10)
        right();
    pressF1();
    EXPECT_EQ(shownRow(), 10);
    form1->weiter->button()->click();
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
    const QImage before = form1->grab().toImage();
    QWidget* field = form1->eingabe[2]->widget();
    ASSERT_EQ(QApplication::focusWidget(), field);

    clickOn(form1->bewertung[1]->widget());
    ASSERT_TRUE(open());
    EXPECT_EQ(weg().widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("-4"));
    pressF1();
    QTest::keyClicks(field, QStringLiteral("2"));
    EXPECT_EQ(form1->eingabe[2]->text(), "-42");
    EXPECT_TRUE(open()) << "typing closed it";
    EXPECT_EQ(QApplication::focusWidget(), field);

    QTest::keyClick(field, Qt::Key_Escape);
    form1->eingabe[2]->setText(QString());
    QApplication::processEvents();
    EXPECT_EQ(form1->grab().toImage(), before) << "the window is not as before once it closed";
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
            EXPECT_TRUE(form1->announcement().startsWith(form1->bewertung[row]->accessibleName() +
                                                         QStringLiteral(". Von ")));
            EXPECT_TRUE(form1->announcement().contains(
                QStringLiteral("Lösungsweg zu Aufgabe %1. ").arg(row)));
        }
    }
}

// A mistake the pupil made before comes first among equally small explanations: -8 for
// 6 - 2 · (-2) - 10 fits minus times plus at the product and minus-minus at the subtraction.
TEST_F(WorkedSolutionTest, AMistakeMadeBeforeComesFirst) {
    const QString term = QString::fromUtf8("6 - 2 · (-2) - 10");
    const auto hintsAndWhere = [&](int row) {
        const QStringList& lines = form1->zeilen[row].loesungszeilen;
        QStringList found;
        for (const QString& line : lines)
            if (line == q(tasks::hinweis("minus-minus")) ||
                line == q(tasks::hinweis("minus-mal-plus")) ||
                line.startsWith(QStringLiteral("Hier: ")))
                found << line;
        return found;
    };
    start();
    setTerm(term);
    answer(QStringLiteral("-8"));
    EXPECT_EQ(hintsAndWhere(1),
              QStringList({q(tasks::hinweis("minus-mal-plus")), q(tasks::hinweis("minus-minus")),
                           "Hier: 2 · (-2) ergibt -4, nicht 4."}));
    restart();
    start();
    setTerm(QStringLiteral("5 - (-2)"));
    answer(QStringLiteral("3")); // minus-minus alone
    setTerm(term);
    answer(QStringLiteral("-8"));
    EXPECT_EQ(hintsAndWhere(2),
              QStringList({q(tasks::hinweis("minus-minus")), q(tasks::hinweis("minus-mal-plus")),
                           "Hier: 6 - (-4) ergibt 10, nicht 2."}));
}

// What it shows and what a reader gets: the term, each step, after a wrong answer the answer
// as judged, the hints, the step where the working went wrong marked in words and the sentence
// that says what the pupil had there. Editing the field afterwards changes nothing of it.
TEST_F(WorkedSolutionTest, ShowsTheStepsTheJudgedAnswerAndTheHints) {
    start();
    const QString term = QStringLiteral("-3 - (-2) · (-4 - (-1))");
    setTerm(term);
    answer(QStringLiteral("3")); // -3 - (-2) taken first, or (-2) · (-3) as -6
    setTerm(term);
    right();
    const QString spoken =
        QStringLiteral("minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus 4 "
                       "minus Klammer auf minus 1 Klammer zu Klammer zu");
    const QStringList steps{term, "= -3 - (-2) · (-3)", "= -3 - 6", "= -9"};
    const QString spokenSteps =
        spoken + ". gleich minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus 3 "
                 "Klammer zu. gleich minus 3 minus 6. gleich minus 9.";
    const tasks::Diagnose diagnose = tasks::Rechnung(term.toStdString()).diagnose("3");
    ASSERT_EQ(q(diagnose.fehler), QStringList({"links-nach-rechts", "minus-mal-minus"}));
    const QStringList hints = q(diagnose.hinweise);
    ASSERT_EQ(hints.size(), 2);
    // The line that shows (-2) · (-3) worked out is where the pupil's working went elsewhere.
    const QStringList marked{term, "= -3 - (-2) · (-3)", "→ = -3 - 6   ← hier", "= -9"};
    const QString spokenMarked =
        spoken + ". gleich minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus 3 "
                 "Klammer zu. gleich minus 3 minus 6, hier ist der Fehler passiert. gleich minus 9.";
    const QString where = QStringLiteral("Hier: -3 - (-2) · (-3) ergibt -9, nicht 3.");
    const QString spokenWhere =
        QStringLiteral("Hier: minus 3 minus Klammer auf minus 2 Klammer zu mal Klammer auf minus "
                       "3 Klammer zu ergibt minus 9, nicht 3.");
    // Hints are sentences of their own: said as they stand, a missing full stop added.
    const auto closed = [](const QStringList& lines) {
        QStringList said;
        for (const QString& line : lines)
            said << (line.endsWith('.') ? line : line + '.');
        return said.join(' ');
    };

    form1->eingabe[1]->setText(QStringLiteral("-9"));
    const struct {
        int row;
        QStringList lines;
        QString said;
        int markedLine;
    } rows[] = {
        {1,
         QStringList{"Lösungsweg zu Aufgabe 1"} + marked + QStringList{"Deine Antwort: 3"} +
             hints + QStringList{where},
         spokenMarked + " Deine Antwort: 3. " + closed(hints) + " " + spokenWhere, 3},
        {2, QStringList{"Lösungsweg zu Aufgabe 2"} + steps, spokenSteps, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        clickOn(form1->bewertung[r.row]->widget());
        ASSERT_EQ(shownRow(), r.row);
        EXPECT_EQ(weg().lines(), r.lines);
        EXPECT_EQ(weg().markedLine(), r.markedLine);
        EXPECT_EQ(readText(weg().widget()), r.lines.join('\n'));
        EXPECT_EQ(descriptionOf(weg().widget()), r.said);
        EXPECT_EQ(descriptionOf(form1->bewertung[r.row]->widget()), r.said);
        EXPECT_EQ(form1->announcement(),
                  QStringLiteral("Lösungsweg zu Aufgabe %1. ").arg(r.row) + r.said);
        EXPECT_EQ(accessible(weg().widget())->text(QAccessible::Name),
                  QStringLiteral("Lösungsweg zu Aufgabe %1").arg(r.row));
    }
    // Every task label is described by its term in words, and "weiter" empties what it empties.
    while (zeilennr <= 10) {
        const int row = zeilennr;
        const QString generated = form1->aufgabe[row]->caption();
        EXPECT_EQ(descriptionOf(form1->aufgabe[row]->widget()),
                  q(tasks::loesungsweg(generated.toStdString()).spoken))
            << generated.toStdString();
        for (const char* sign : {"·", "(", ")"})
            EXPECT_FALSE(descriptionOf(form1->aufgabe[row]->widget()).contains(sign)) << sign;
        right();
    }
    form1->weiter->button()->click();
    for (int row = 1; row <= 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(descriptionOf(form1->bewertung[row]->widget()), "");
        if (row > 1) {
            EXPECT_EQ(descriptionOf(form1->aufgabe[row]->widget()), "");
        }
    }
    EXPECT_EQ(descriptionOf(form1->aufgabe[1]->widget()),
              q(tasks::loesungsweg(form1->aufgabe[1]->caption().toStdString()).spoken));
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
    const QString page =
        QString(5000, QLatin1Char('8')) + QStringLiteral("\n\t") + QString(3000, QChar(0x00B7));
    for (const auto& task : cases) {
        SCOPED_TRACE(task.term);
        restart();
        start();
        for (int row = 1; row <= 10; ++row) {
            SCOPED_TRACE(row);
            setTerm(QString::fromUtf8(task.term));
            answer(task.answer ? QString::fromUtf8(task.answer) : page);
            for (int shown : {row, 1}) {
                clickOn(form1->bewertung[shown]->widget());
                ASSERT_EQ(shownRow(), shown);
                const QRect panel = boundsOf(&weg());
                EXPECT_TRUE(QRect(QPoint(0, 0), form1->viewport()->size()).contains(panel))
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
                        << c->widget()->accessibleName().toStdString() << " " << c->left() << ","
                        << c->top() << " is covered";
                }
                // Every line is there, the hints included, and a pasted page is cut short.
                const QStringList lines = weg().lines();
                const tasks::Rechnung rechnung(task.term);
                const tasks::Diagnose d =
                    rechnung.diagnose(task.answer ? std::string(task.answer) : page.toStdString());
                // From the second row on the same mistake is counted ("schon 2-mal").
                const int gezaehlt = shown > 1 && !d.fehler.empty() ? 1 : 0;
                EXPECT_EQ(lines.size(), 1 + rechnung.steps().size() + 1 + d.hinweise.size() +
                                            (d.wo ? 1 : 0) + gezaehlt);
                EXPECT_LE(weg().sizeFor(panel.width()).height(), panel.height())
                    << "the lines are cut";
                for (const QString& line : lines)
                    EXPECT_LT(line.size(), 80) << line.left(80).toStdString();
            }
            clickOn(form1->content(), QPoint(1000, 700));
        }
    }
}

} // namespace
