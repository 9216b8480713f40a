// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as it stands right after start: its fixed controls, the row controls, the
// state, the focus and the way it ends.
#include "program_fixture.h"

#include "vcl/qt/qt.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using namespace rechnolo;
using namespace vcl;

namespace {

using MainWindowTest = testsupport::ProgramTest;

// Reads the controls and the program's global counters as the fixture leaves them, with no call to
// showMainWindow(). A control's visible() is therefore its own setting and not what is on the
// screen: Ende answers true although this test shows no window.
TEST_F(MainWindowTest, StateRightAfterStart) {
    EXPECT_EQ(form1->caption(), "Rechnolo");
    EXPECT_EQ(form1->clientWidth(), 1149);
    EXPECT_EQ(form1->clientHeight(), 811);
    for (TCheckBox* box :
         {form1->CheckBox1, form1->CheckBox2, form1->CheckBox3, form1->CheckBox4, form1->CheckBox5})
        EXPECT_FALSE(box->checked());
    EXPECT_FALSE(form1->Start->visible());
    EXPECT_FALSE(form1->fertig->visible());
    EXPECT_FALSE(form1->weiter->visible());
    EXPECT_TRUE(form1->Ende->visible());
    for (TLabel* number : {form1->Label2, form1->Label3, form1->fehlerfrei})
        EXPECT_EQ(number->caption(), "");
    EXPECT_FALSE(form1->Memo1->visible());
    EXPECT_FALSE(qt::window(*form2)->isVisible());
    // The row arrays are used from index 1, so rows run from 1 to 10 and index 0 is no row.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(form1->aufgabe[i]->visible()) << i;
        EXPECT_FALSE(form1->gleich[i]->visible()) << i;
        EXPECT_FALSE(form1->eingabe[i]->visible()) << i;
        EXPECT_FALSE(form1->bewertung[i]->visible()) << i;
    }
    for (int k = 1; k <= 69; ++k)
        EXPECT_EQ(form1->smailiepunkte[k], 0) << k;
    // This range is one wider at either end than the one above: smailiestufe must have elements 0
    // and 70 as well, and they too start at zero.
    for (int k = 0; k <= 70; ++k)
        EXPECT_EQ(form1->smailiestufe[k], 0) << k;
    EXPECT_FALSE(form1->leicht || form1->schwerer || form1->nochschwerer);
    // The eight globals share one loop, so they must all have the same type for the braced list to
    // compile. A failure shows the value but not which of them held it.
    for (std::int32_t value :
         {zeilennr, serie, falsch, anzahl, smailiezahl, stufe, punktwert, punktestand})
        EXPECT_EQ(value, 0);
}

// Each fixed control where the layout puts it, with its text, font and tab position.
TEST_F(MainWindowTest, FixedControlsAsLaidOut) {
    // One row per fixed control. The text is read only for labels, buttons and check boxes; the
    // memos carry nullptr there and have their lines compared after the loop.
    struct Expected {
        const char* name;
        TControl* control;
        int left, top, width, height; // width and height 0: sized by the text
        const char* text;
        const char* face;
        int size;
        TColor fontColor;
        int tabOrder; // -1: a label
    };
    TForm1& f = *form1;
    // The order of the rows matters: the loop below takes it as the order of creation, so a new
    // control belongs where it is created, not at its tab position. The two orders differ, as
    // CheckBox4 with tab position 7 stands before CheckBox1 with 4. The tab positions 0 to 12 each
    // occur once.
    const Expected table[] = {
        {"Label1", f.Label1, 128, 616, 0, 27, "Schon", "Arial Black", 19, clWindowText, -1},
        {"feh", f.feh, 304, 616, 0, 27, "fehlerfreie Aufgaben nacheinander", "Arial Black", 19,
         clWindowText, -1},
        {"fehlerfrei", f.fehlerfrei, 208, 592, 0, 60, "", "Arial Black", 43, clLime, -1},
        {"Label4", f.Label4, 128, 568, 0, 27, "Von", "Arial Black", 19, clWindowText, -1},
        {"Label5", f.Label5, 280, 568, 0, 27, "Aufgaben waren", "Arial Black", 19, clWindowText,
         -1},
        {"Label2", f.Label2, 184, 544, 0, 60, "", "Arial Black", 43, clBlue, -1},
        {"Label6", f.Label6, 552, 568, 0, 27, "richtig gelöst", "Arial Black", 19, clWindowText,
         -1},
        {"Label3", f.Label3, 459, 544, 0, 60, "", "Arial Black", 43, clRed, -1},
        {"Label18", f.Label18, 920, 616, 0, 0, "©", "MS Sans Serif", 24, clWindowText, -1},
        {"Memo3", f.Memo3, 728, 112, 209, 65, nullptr, "Arial Black", 19, clWindowText, 11},
        {"Start", f.Start, 736, 360, 89, 41, "Start", "Arial Black", 19, clWindowText, 0},
        {"Ende", f.Ende, 848, 496, 89, 41, "Ende", "Arial Black", 19, clWindowText, 1},
        {"fertig", f.fertig, 632, 56, 89, 441, "fertig", "Arial Black", 19, clWindowText, 2},
        {"weiter", f.weiter, 632, 496, 89, 41, "weiter", "Arial Black", 19, clWindowText, 3},
        {"CheckBox4", f.CheckBox4, 744, 110, 17, 17, "CheckBox4", "MS Sans Serif", 11, clMenuText,
         7},
        {"CheckBox5", f.CheckBox5, 1152, 800, 17, 17, "CheckBox5", "MS Sans Serif", 11, clMenuText,
         8},
        {"Memo1", f.Memo1, 744, 576, 169, 65, nullptr, "Albany", 11, clWindowText, 9},
        {"Memo2", f.Memo2, 728, 184, 209, 161, nullptr, "Arial Black", 19, clWindowText, 10},
        {"CheckBox1", f.CheckBox1, 744, 235, 17, 17, "", "MS Sans Serif", 11, clMenuText, 4},
        {"CheckBox2", f.CheckBox2, 744, 262, 17, 17, "", "MS Sans Serif", 11, clMenuText, 5},
        {"CheckBox3", f.CheckBox3, 744, 289, 17, 17, "", "MS Sans Serif", 11, clMenuText, 6},
        {"Memo4", f.Memo4, 728, 64, 209, 33, nullptr, "Arial Black", 19, clWindowText, 12},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.control->left(), e.left);
        EXPECT_EQ(e.control->top(), e.top);
        // A zero skips the comparison, because such a size follows from the text and the font.
        // Label1 has its height of 27 checked but not its width; Label18 has neither checked.
        if (e.width) {
            EXPECT_EQ(e.control->width(), e.width);
        }
        if (e.height) {
            EXPECT_EQ(e.control->height(), e.height);
        }
        // This is the name the control asks for, not the family that is drawn in its place; the
        // font tests check which file the glyphs come from.
        EXPECT_EQ(e.control->font().name, e.face);
        EXPECT_EQ(e.control->font().size, e.size);
        EXPECT_EQ(e.control->font().color, e.fontColor);
        // The static_cast relies on the table: -1 may stand only in the row of a TLabel, since any
        // other control would be read as the wrong type. Labels take no focus, so they are checked
        // for being no window control instead of for a tab position.
        if (e.tabOrder < 0) {
            auto* label = static_cast<TLabel*>(e.control);
            EXPECT_FALSE(label->isWindowControl());
            EXPECT_EQ(label->caption(), e.text);
        } else {
            EXPECT_EQ(e.control->tabOrder(), e.tabOrder);
        }
        // The casts choose by the real type of the control. A memo matches neither this one nor
        // the next, so its null text is never read.
        if (auto* button = dynamic_cast<TButton*>(e.control)) {
            EXPECT_EQ(button->caption(), e.text);
        }
        if (auto* box = dynamic_cast<TCheckBox*>(e.control)) {
            EXPECT_EQ(qt::checkBox(*box)->text(), QString::fromUtf8(e.text));
        }
    }
    // Controls were created in the table's order, which is also their stacking order.
    for (std::size_t i = 1; i < std::size(table); ++i)
        EXPECT_LT(table[i - 1].control->creationIndex(), table[i].control->creationIndex())
            << table[i].name;

    EXPECT_TRUE(f.Memo4->font().style & fsUnderline);
    // Each check box tested here has the colour of what lies behind it, so that its square does
    // not stand out: CheckBox4 that of Memo3, CheckBox3 that of Memo2, and CheckBox5, which lies
    // on no memo, that of the window.
    EXPECT_EQ(f.Memo3->color(), rgb(0xD1, 0xC7, 0xD6));
    EXPECT_EQ(f.CheckBox4->color(), rgb(0xD1, 0xC7, 0xD6));
    EXPECT_EQ(f.Memo2->color(), rgb(0xC9, 0xD5, 0xC8));
    EXPECT_EQ(f.CheckBox3->color(), rgb(0xC9, 0xD5, 0xC8));
    EXPECT_EQ(f.Memo4->color(), rgb(0xDC, 0xC1, 0xC0));
    EXPECT_EQ(f.Memo1->color(), clWindow);
    EXPECT_EQ(f.Label5->color(), clBtnFace);
    EXPECT_EQ(f.CheckBox5->color(), clBtnFace);
    EXPECT_EQ(f.color(), clBtnFace);

    // The spaces are part of the lines and are compared exactly. The check boxes start at 744, 16
    // pixels in from the memo's left edge at 728, over the blank start of the lines.
    const std::vector<std::string> memo2{" mit negativen ",
                                         "                   Zahlen:", "       leicht",
                                         "       schwerer", "       noch schwerer"};
    EXPECT_EQ(f.Memo2->lines(), memo2);
    EXPECT_EQ(f.Memo3->lines(),
              (std::vector<std::string>{"       nur positive", "                   Zahlen"}));
    EXPECT_EQ(f.Memo4->lines(), std::vector<std::string>{" Aufgabenwahl"});
    EXPECT_EQ(f.Memo1->lines().size(), 4u);
}

// The number labels stand 24 pixels above the words beside them.
TEST_F(MainWindowTest, NumberLabelsStandAboveTheirSentences) {
    // With the numbers of the layout, 568 - 24 gives 544 for Label2 and Label3, and 616 - 24 gives
    // 592 for fehlerfrei. Moving only one control of a pair breaks this.
    EXPECT_EQ(form1->Label2->top(), form1->Label4->top() - 24);
    EXPECT_EQ(form1->Label3->top(), form1->Label6->top() - 24);
    EXPECT_EQ(form1->fehlerfrei->top(), form1->Label1->top() - 24);
}

// Row edit fields follow the fixed controls in the tab order, row 1 first.
TEST_F(MainWindowTest, RowFieldsFollowTheFixedControlsInTabOrder) {
    // The fixed controls take 0 to 12, so row 1 gets 13 and row 10 gets 22. A further fixed
    // control with a tab position would shift them all.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(form1->eingabe[i]->tabOrder(), 12 + i) << i;
    EXPECT_EQ(form1->eingabe[1]->font(), form1->font()) << "rows take over the window's font";
}

// Both scroll bars show from the start: the controls cover 1169 x 817 pixels.
TEST_F(MainWindowTest, BothScrollBarsShowFromTheStart) {
    // Qt reports a child widget as visible only once its window is shown, so the scroll bars
    // cannot be asked before this.
    showMainWindow();
    EXPECT_TRUE(qt::window(*form1)->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(qt::window(*form1)->verticalScrollBar()->isVisible());
    // CheckBox5 sets this size: 1152 + 17 = 1169 and 800 + 17 = 817. Both exceed the client area
    // of 1149 x 811, hence two scroll bars.
    EXPECT_EQ(qt::content(*form1)->size(), QSize(1169, 817));
    EXPECT_EQ(qt::surface(*form1).image().size(), QSize(1169, 817));
}

// Right after start the focus lies on "Ende"; Space or Enter ends the program at once.
TEST_F(MainWindowTest, FocusStartsOnEndeAndSpaceCloses) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        // The key of the pass before has closed the window, so each key needs a fresh start with
        // the focus back on Ende.
        restart();
        showMainWindow();
        ASSERT_EQ(QApplication::focusWidget(), qt::widget(*form1->Ende));
        QTest::keyClick(qt::widget(*form1->Ende), key);
        QApplication::processEvents();
        EXPECT_FALSE(qt::window(*form1)->isVisible());
    }
}

// Tabbing reaches CheckBox5 beyond the client area, scrolls it into view, and Space ticks it.
TEST_F(MainWindowTest, TabReachesTheHiddenFillSwitch) {
    showMainWindow();
    const std::vector<TControl*> order{form1->CheckBox1, form1->CheckBox2, form1->CheckBox3,
                                       form1->CheckBox4, form1->CheckBox5};
    // The focus starts on Ende at tab position 1. Tab passes over fertig and weiter, at 2 and 3,
    // because they are hidden, and lands on CheckBox1 at 4. Each key goes to the widget that has
    // the focus now, so one wrong stop would mislead the rest; the assertion ends the test there.
    for (TControl* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), qt::widget(*expected));
    }
    // The box's left() and top() must count from the visible corner, moved by the scrolling.
    // Unscrolled, its right edge would lie at 1169, outside this rectangle.
    const QRect visible(QPoint(0, 0), qt::window(*form1)->viewport()->size());
    EXPECT_TRUE(visible.contains(QRect(form1->CheckBox5->left(), form1->CheckBox5->top(), 17, 17)));
    EXPECT_GT(form1->scrollOffset().x, 0);
    EXPECT_GT(form1->scrollOffset().y, 0);

    QTest::keyClick(qt::widget(*form1->CheckBox5), Qt::Key_Space);
    EXPECT_TRUE(form1->CheckBox5->checked());
    // The counter was 0 after start, so this value shows that ticking by key runs the box's
    // handler and does not merely set the mark.
    EXPECT_EQ(smailiezahl, 66) << "the fill switch ran";
    EXPECT_TRUE(qt::window(*form2)->isVisible());
}

// Closing the main window by its close box ends the program as "Ende" does.
TEST_F(MainWindowTest, CloseBoxClosesLikeEnde) {
    showMainWindow();
    qt::window(*form1)->close();
    EXPECT_FALSE(qt::window(*form1)->isVisible());
    // The same window is shown again without a restart, so that the second way of closing starts
    // from a visible window.
    showMainWindow();
    // click() works on a button that is not on the screen, so the completion window need not be
    // shown first.
    qt::button(*form2->Ende)->click();
    EXPECT_FALSE(qt::window(*form1)->isVisible())
        << "the completion window's Ende closes the main window";
}

TEST_F(MainWindowTest, CompletionWindowAsLaidOut) {
    EXPECT_EQ(form2->borderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(form2->clientWidth(), 936);
    EXPECT_EQ(form2->clientHeight(), 579);
    // Qt's pos() counts from the outer frame; with no border this is also where the client area
    // begins.
    EXPECT_EQ(qt::window(*form2)->pos(), QPoint(125, 89));
    EXPECT_EQ(form2->Ende->caption(), "Ende");
    EXPECT_EQ(
        QRect(form2->Ende->left(), form2->Ende->top(), form2->Ende->width(), form2->Ende->height()),
        QRect(778, 424, 89, 41));
    EXPECT_EQ(form2->Ende->font().name, "Arial Black");
}

} // namespace
