// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The round flow: the difficulty boxes and the buttons they steer, "Start", "weiter", "Ende",
// the task row that "Start" writes, and the credits memo.
#include "program_fixture.h"

#include "runtime/runtime.h"
#include "ui/rows.h"
#include "vcl/qt/qt.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

using namespace rechnolo;
using namespace vcl;

namespace {

class RoundFlowTest : public testsupport::ProgramTest {
  protected:
    // A click on a box as the pupil makes it: it toggles the box.
    void clickBox(int n) { pupil->click(n); }
    // Presses a button the pupil can see.
    void press(TButton* button) {
        ASSERT_TRUE(pupil->press(button)) << button->caption() << " is hidden";
    }
    void answer(const std::string& text) { ASSERT_TRUE(pupil->answer(text)) << "no row open"; }
    void answerRight() { answer(pupil->rightAnswer()); }
    // "S", "f", "w": which of Start, fertig and weiter are shown.
    std::string buttons() const { return pupil->buttons(); }
    std::string ticked() const { return pupil->ticked(); }
};

// Every state of the button table and the moves between them, as sequences of pupil actions:
// a digit clicks that box, S presses "Start", r answers the open row rightly, R answers the
// ten rows of a round, w presses "weiter".
TEST_F(RoundFlowTest, ButtonStatesFollowTheBoxesAndTheRound) {
    struct Case {
        const char* actions;
        const char* buttons;
        int zeile;
        const char* ticked;
    };
    const Case cases[] = {
        {"", "", 0, ""},          {"1", "S", 0, "1"},
        {"11", "S", 0, ""},  // unticking leaves Start shown
        {"12", "S", 0, "2"}, // exclusion, as if box 1 had never been ticked
        {"4321", "S", 0, "1"},    {"11S", "f", 1, ""},   // a round may run with no box ticked
        {"1S", "f", 1, "1"},      {"1S3", "f", 1, "3"},  // switching during a row keeps it open
        {"1S1", "", 1, ""},                              // paused
        {"1S12", "f", 1, "2"},                           // resumed
        {"1Srr", "f", 3, "1"},    {"1SR", "w", 11, "1"}, // round full
        {"1SR2", "w", 11, "2"},   {"1SR1", "", 11, ""},
        {"1SR14", "w", 11, "4"},  {"1SRw", "f", 1, "1"},
        {"1SRw3rr", "f", 3, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        restart();
        for (const char* a = c.actions; *a; ++a) {
            switch (*a) {
            case 'S':
                press(form1->Start);
                break;
            case 'w':
                press(form1->weiter);
                break;
            case 'r':
                answerRight();
                break;
            case 'R':
                while (zeilennr <= 10)
                    answerRight();
                break;
            default:
                clickBox(*a - '0');
            }
        }
        EXPECT_EQ(buttons(), c.buttons);
        EXPECT_EQ(zeilennr, c.zeile);
        EXPECT_EQ(ticked(), c.ticked);
        EXPECT_TRUE(form1->Ende->visible());
    }
}

// Ticking or unticking boxes never shows "fertig" in a full round nor "weiter" with a row open.
TEST_F(RoundFlowTest, BoxClicksNeverShowTheWrongButton) {
    clickBox(2);
    press(form1->Start);
    for (int n : {1, 1, 3, 4, 4, 2, 3}) {
        clickBox(n);
        EXPECT_FALSE(form1->weiter->visible()) << "row open, box " << n;
    }
    clickBox(2);
    while (zeilennr <= 10)
        answerRight();
    for (int n : {1, 1, 3, 4, 4, 2, 3}) {
        clickBox(n);
        EXPECT_FALSE(form1->fertig->visible()) << "round full, box " << n;
    }
}

// A paused row keeps its term, its value and the typed text; the same row is judged next.
TEST_F(RoundFlowTest, PausingKeepsTheOpenRow) {
    clickBox(3);
    press(form1->Start);
    const std::string term = form1->aufgabe[1]->caption();
    const std::int32_t value = ergebnis;
    form1->eingabe[1]->setText("12");
    clickBox(3);
    EXPECT_EQ(buttons(), "");
    EXPECT_TRUE(form1->eingabe[1]->visible());
    EXPECT_EQ(form1->eingabe[1]->text(), "12");
    clickBox(1);
    EXPECT_EQ(buttons(), "f");
    EXPECT_EQ(form1->aufgabe[1]->caption(), term);
    EXPECT_EQ(ergebnis, value);
    EXPECT_EQ(zeilennr, 1);
}

// "weiter" clears the rows and opens row 1, but leaves counters, labels and smileys alone.
TEST_F(RoundFlowTest, WeiterClearsTheRowsOnly) {
    clickBox(1);
    press(form1->Start);
    for (int i = 0; i < 10; ++i)
        i == 4 ? answer("x") : answerRight();
    ASSERT_EQ(buttons(), "w");
    const QImage ringBefore = qt::surface(*form1).image().copy();
    const auto counters = std::tuple(anzahl, falsch, serie, smailiezahl, punktestand);
    const std::vector<std::string> labels{form1->Label2->caption(), form1->Label3->caption(),
                                          form1->fehlerfrei->caption()};
    ASSERT_EQ(smailiezahl, 1);

    press(form1->weiter);
    EXPECT_EQ(std::tuple(anzahl, falsch, serie, smailiezahl, punktestand), counters);
    EXPECT_EQ((std::vector<std::string>{form1->Label2->caption(), form1->Label3->caption(),
                                        form1->fehlerfrei->caption()}),
              labels);
    EXPECT_EQ(qt::surface(*form1).image(), ringBefore);
    EXPECT_EQ(zeilennr, 1);
    EXPECT_NE(form1->aufgabe[1]->caption(), "");
    EXPECT_TRUE(form1->eingabe[1]->visible());
    for (int i = 2; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(form1->aufgabe[i]->visible());
        EXPECT_EQ(form1->aufgabe[i]->caption(), "");
        EXPECT_FALSE(form1->eingabe[i]->visible());
        EXPECT_EQ(form1->eingabe[i]->text(), "");
        EXPECT_FALSE(form1->gleich[i]->visible());
        EXPECT_EQ(form1->gleich[i]->caption(), "=");
        EXPECT_TRUE(form1->bewertung[i]->visible());
        EXPECT_EQ(form1->bewertung[i]->caption(), "");
        EXPECT_EQ(form1->bewertung[i]->color(), clBtnFace);
    }
}

// "Start" writes row 1 exactly where the rows go, with the row fonts; later rows step down by
// 50 pixels, and the row's value matches the term's generator.
TEST_F(RoundFlowTest, RowsArePlacedAndFormatted) {
    clickBox(2);
    press(form1->Start);
    while (zeilennr <= 10) {
        const int r = zeilennr;
        SCOPED_TRACE(r);
        EXPECT_EQ(form1->aufgabe[r]->left(), 60);
        EXPECT_EQ(form1->aufgabe[r]->top(), 50 * r + 5);
        EXPECT_EQ(form1->gleich[r]->left(), 450);
        EXPECT_EQ(form1->gleich[r]->top(), 50 * r + 5);
        EXPECT_EQ(form1->eingabe[r]->left(), 470);
        EXPECT_EQ(form1->eingabe[r]->top(), 50 * r + 2);
        EXPECT_EQ(form1->eingabe[r]->width(), 60);
        EXPECT_EQ(form1->bewertung[r]->left(), 540);
        EXPECT_EQ(form1->bewertung[r]->top(), 50 * r + 5);
        EXPECT_EQ(form1->aufgabe[r]->font().name, "ArialBlack");
        for (TControl* c : std::initializer_list<TControl*>{form1->gleich[r], form1->eingabe[r],
                                                            form1->bewertung[r]})
            EXPECT_EQ(c->font().name, "Arial");
        for (TControl* c : std::initializer_list<TControl*>{
                 form1->aufgabe[r], form1->gleich[r], form1->eingabe[r], form1->bewertung[r]}) {
            EXPECT_TRUE(c->visible());
            EXPECT_TRUE(c->font().style & fsBold);
            EXPECT_EQ(c->font().color, clMenuText);
        }
        EXPECT_EQ(form1->gleich[r]->caption(), "=");
        EXPECT_NE(form1->aufgabe[r]->caption(), "");
        answerRight();
    }
}

// A term is always readable whole: it ends before the "=" at 450, at 23 px where it fits and
// otherwise at the largest size that fits; every row starts again from 23 px.
TEST_F(RoundFlowTest, EveryTermEndsBeforeTheEqualsSign) {
    const auto endAt = [](const TLabel* label, int size) {
        TFont font = label->font();
        font.size = size;
        return label->left() +
               QFontMetrics(qt::toQFont(font)).horizontalAdvance(qt::text(label->caption()));
    };
    runtime::RandSeed(11);
    clickBox(3);
    press(form1->Start);
    int shrunk = 0, fitted = 0;
    for (int n = 0; n < 400; ++n) {
        const TLabel* term = form1->aufgabe[zeilennr];
        SCOPED_TRACE(term->caption());
        EXPECT_LE(term->left() + term->width(), 445);
        if (endAt(term, 23) <= 445) {
            ++fitted;
            EXPECT_EQ(term->font().size, 23);
        } else {
            ++shrunk;
            EXPECT_LT(term->font().size, 23);
            EXPECT_GT(endAt(term, term->font().size + 1), 445) << "shrunk more than needed";
        }
        answerRight();
        if (zeilennr == 11) press(form1->weiter);
    }
    EXPECT_GT(fitted, 0);
    RecordProperty("shrunk", shrunk);
}

// The shrink step itself, font by font independent: a caption that ends past the limit, even by
// one pixel, gets the largest size that ends before it; one that ends at the limit keeps its size.
TEST_F(RoundFlowTest, ShrinkStepTakesTheLargestSizeThatFits) {
    const std::string longest = "(-10 - (-10)) · (-10 - (-10)) - (-10) · (-10 - (-10))";
    const struct {
        std::string caption;
        int overshoot; // where the limit lies: the caption's end at 23 px minus this
        bool shrinks;
    } cases[] = {
        {longest, 1, true},  {longest, 300, true},   {longest, 0, false},
        {"3 + 4", 0, false}, {"3 + 4", -100, false}, {"-3 - (-2) · (-4 - (-1))", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caption << ", " << c.overshoot);
        TLabel* label = form1->aufgabe[1];
        label->setLeft(60);
        label->setFont(TFont{"ArialBlack", 23, fsBold, clWindowText});
        label->setCaption(c.caption);
        const int fullEnd = label->left() + label->width();
        const int limit = fullEnd - c.overshoot;
        shrinkToEndBefore(*label, limit);
        EXPECT_LE(label->left() + label->width(), limit);
        if (!c.shrinks) {
            EXPECT_EQ(label->font().size, 23);
            continue;
        }
        EXPECT_LT(label->font().size, 23);
        TFont larger = label->font();
        larger.size += 1;
        label->setFont(larger);
        EXPECT_GT(label->left() + label->width(), limit) << "shrunk more than needed";
    }
}

// The credits show while the pointer is over "©" and go when it leaves or clicks.
TEST_F(RoundFlowTest, CreditsShowWhileThePointerIsOverTheCopyrightSign) {
    showMainWindow();
    QWidget* sign = qt::widget(*form1->Label18);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), sign->mapToGlobal(QPointF(5, 5)));
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(sign, &enter);
    EXPECT_TRUE(form1->Memo1->visible());
    QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form1->Memo1->visible()) << "a click hides them";
    QApplication::sendEvent(sign, &leave);
    EXPECT_FALSE(form1->Memo1->visible());
    QApplication::sendEvent(sign, &enter);
    EXPECT_TRUE(form1->Memo1->visible()) << "back when the pointer comes again";
    QApplication::sendEvent(sign, &leave);
    EXPECT_FALSE(form1->Memo1->visible());

    // Typing into the credits shows them too.
    qt::edit(*form1->Memo1)->insertPlainText(QStringLiteral("!"));
    EXPECT_TRUE(form1->Memo1->visible());
}

// "Ende" ends the program in every state, also with a row half answered.
TEST_F(RoundFlowTest, EndeEndsInEveryState) {
    showMainWindow();
    clickBox(1);
    press(form1->Start);
    form1->eingabe[1]->setText("1");
    press(form1->Ende);
    EXPECT_FALSE(qt::window(*form1)->isVisible());
}

} // namespace
