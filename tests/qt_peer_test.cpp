// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's peers: what the user does reaches the form library once and only once, what a
// trace reads back is what the widgets show, and a pupil's hands go the way a user's do.
#include "vcl/canvas.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/overlay.h"
#include "vcl/peer.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

class PeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool looked = (qt::installDesktopLook(), true);
        (void)looked;
        form = std::make_unique<TForm>();
        form->setClientSize(300, 200);
    }
    void showActive() {
        form->Show();
        qt::window(*form)->activateWindow();
        QApplication::processEvents();
    }
    std::unique_ptr<TForm> form;
};

// The program's own changes raise their events once, in the form library; what the user types
// or ticks reaches it through the widget, also once.
TEST_F(PeerTest, EachChangeRaisesItsEventOnce) {
    auto* box = createControl<TCheckBox>(form.get());
    auto* memo = createControl<TMemo>(form.get());
    auto* edit = createControl<TEdit>(form.get());
    box->setBounds(10, 10, 17, 17);
    memo->setBounds(10, 40, 200, 60);
    edit->setBounds(10, 120, 200, 30);
    int clicks = 0, changes = 0;
    box->OnClick = [&] { ++clicks; };
    memo->OnChange = [&] { ++changes; };
    showActive();

    box->setChecked(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(qt::checkBox(*box)->isChecked());
    qt::checkBox(*box)->click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box->checked());

    memo->setLines({"eins", "zwei"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(qt::edit(*memo)->toPlainText(), QStringLiteral("eins\nzwei"));
    qt::edit(*memo)->moveCursor(QTextCursor::End);
    QTest::keyClicks(qt::edit(*memo), QStringLiteral("3"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(memo->lines(), (std::vector<std::string>{"eins", "zwei3"}));

    edit->setText("12");
    EXPECT_EQ(qt::lineEdit(*edit)->text(), QStringLiteral("12"));
    qt::lineEdit(*edit)->end(false);
    QTest::keyClicks(qt::lineEdit(*edit), QStringLiteral("-4"));
    qt::lineEdit(*edit)->insert(QStringLiteral("ä"));
    EXPECT_EQ(edit->text(), "12-4ä");
}

// A check box ticked by its own handler raises the nested click once more, from a user's click
// as from the program.
TEST_F(PeerTest, AHandlerThatUnticksItsBoxNestsOnce) {
    auto* box = createControl<TCheckBox>(form.get());
    std::vector<std::string> log;
    box->OnClick = [&] {
        log.push_back(box->checked() ? "ticked" : "unticked");
        if (box->checked()) box->setChecked(false);
    };
    qt::checkBox(*box)->click();
    EXPECT_EQ(log, (std::vector<std::string>{"ticked", "unticked"}));
    EXPECT_FALSE(box->checked());
    EXPECT_FALSE(qt::checkBox(*box)->isChecked());
}

// What a trace reads is the widget's: its text, colours, tick, visibility and what readers hear.
TEST_F(PeerTest, ShownIsWhatTheWidgetsShow) {
    auto* label = createControl<TLabel>(form.get());
    label->setCaption("3 · 4");
    label->setColor(clYellow);
    label->setFont(TFont{"Arial", 15, 0, clBlue});
    label->setAccessibleName("Aufgabe");
    auto* box = createControl<TCheckBox>(form.get());
    box->setCaption("fertig");
    box->setChecked(true);
    auto* edit = createControl<TEdit>(form.get());
    edit->setText("-17");
    edit->setAccessibleDescription("Ergebnis");
    auto* hidden = createControl<TButton>(form.get());
    hidden->setCaption("Weiter");
    hidden->Hide();
    auto* overlay = createControl<TOverlay>(form.get());
    overlay->setLines({"a", "b"}, 1);

    const struct {
        const TControl* control;
        Shown expected;
    } cases[] = {
        {label, {true, "3 · 4", clYellow, clBlue, false, "Aufgabe", ""}},
        {box, {true, "fertig", clBtnFace, clWindowText, true, "", ""}},
        {edit, {true, "-17", clWindow, clWindowText, false, "", "Ergebnis"}},
        {hidden, {false, "Weiter", clBtnFace, clWindowText, false, "", ""}},
        {overlay, {false, "a\nb", clWindow, clWindowText, false, "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.text);
        const Shown shown = c.control->peer().shown();
        EXPECT_EQ(shown.visible, c.expected.visible);
        EXPECT_EQ(shown.text, c.expected.text);
        EXPECT_EQ(colorToRgb(shown.color), colorToRgb(c.expected.color));
        EXPECT_EQ(colorToRgb(shown.textColor), colorToRgb(c.expected.textColor));
        EXPECT_EQ(shown.checked, c.expected.checked);
        EXPECT_EQ(shown.accessibleName, c.expected.accessibleName);
        EXPECT_EQ(shown.accessibleDescription, c.expected.accessibleDescription);
    }
}

// The picture is the client area's shapes, with the text given as text and its cell as the
// shapes left it; scrolled, it is still the client area.
TEST_F(PeerTest, PictureHoldsTheShapesAndTheTextApart) {
    auto* far = createControl<TButton>(form.get());
    far->setBounds(400, 300, 40, 20); // the content scrolls
    showActive();
    qt::widget(*far)->setFocus();
    QApplication::processEvents();
    const TPoint offset = form->scrollOffset();
    ASSERT_GT(offset.x, 0);

    TCanvas& canvas = *form->Canvas;
    canvas.Brush.setColor(clRed);
    canvas.Rectangle(5, 6, 25, 26);
    canvas.Font = TFont{"Arial", 20, 0, clBlue};
    canvas.Brush.setColor(clYellow);
    canvas.TextOut(100, 50, "Fertig!");
    const Picture picture = form->peer().picture();
    ASSERT_EQ(picture.width, 300);
    ASSERT_EQ(picture.height, 200);
    const auto at = [&](int x, int y) { return picture.pixels[std::size_t(y * 300 + x)]; };
    EXPECT_EQ(at(5, 6), colorToRgb(clBlack));
    EXPECT_EQ(at(15, 15), colorToRgb(clRed));
    EXPECT_EQ(at(40, 40), colorToRgb(clBtnFace));
    EXPECT_EQ(at(299, 199), colorToRgb(clBtnFace)) << "past the scrolled content";
    // Under the glyphs lies the brush's cell alone.
    const int width = textWidth(canvas.Font, "Fertig!");
    for (int y = 50; y < 50 + lineHeight(canvas.Font) - 2; ++y)
        for (int x = 100; x < 100 + width; ++x)
            ASSERT_EQ(at(x, y), colorToRgb(clYellow)) << x << "," << y;
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(picture.texts[0].x, 100);
    EXPECT_EQ(picture.texts[0].y, 50);
    EXPECT_EQ(picture.texts[0].font, canvas.Font);
    EXPECT_EQ(picture.texts[0].text, "Fertig!");
}

// The part of the client area the window shows: all of it before the first show and where it
// fits; less where scroll bars take room.
TEST_F(PeerTest, ShownClientSizeIsWhatTheWindowShows) {
    EXPECT_EQ(form->shownClientSize(), (TSize{300, 200}));
    showActive();
    EXPECT_EQ(form->shownClientSize(), (TSize{300, 200}));
    auto* far = createControl<TButton>(form.get());
    far->setBounds(400, 300, 40, 20);
    QApplication::processEvents();
    const TSize shown = form->shownClientSize();
    EXPECT_LT(shown.width, 300);
    EXPECT_LT(shown.height, 200);
}

// A pupil's hands act on what shows, as a user's would: nothing happens to a hidden control.
TEST_F(PeerTest, HandsPressAndTypeOnlyWhatShows) {
    auto* button = createControl<TButton>(form.get());
    auto* label = createControl<TLabel>(form.get());
    auto* box = createControl<TCheckBox>(form.get());
    auto* edit = createControl<TEdit>(form.get());
    auto* memo = createControl<TMemo>(form.get());
    int pressed = 0;
    button->OnClick = [&] { ++pressed; };
    label->OnClick = [&] { ++pressed; };
    box->OnClick = [&] { ++pressed; };
    int changes = 0;
    memo->OnChange = [&] { ++changes; };
    for (TControl* c : std::initializer_list<TControl*>{button, label, box, edit, memo}) {
        c->Hide();
        c->peer().press();
        c->peer().type("7");
    }
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(changes, 0);
    for (TControl* c : std::initializer_list<TControl*>{button, label, box, edit, memo}) {
        c->Show();
        c->peer().press();
    }
    EXPECT_EQ(pressed, 3);
    EXPECT_TRUE(box->checked());
    edit->setText("alt");
    edit->peer().type("12");
    EXPECT_EQ(edit->text(), "12");
    memo->setLines({"alt"});
    memo->peer().type("neu");
    EXPECT_EQ(memo->lines(), std::vector<std::string>{"neu"});
    EXPECT_GE(changes, 2);
}

// A key goes the way a real one does: to OnKeyDown first where the form previews keys, then to
// the focused control; Enter presses the focused button.
TEST_F(PeerTest, KeysReachThePreviewThenTheFocusedControl) {
    auto* button = createControl<TButton>(form.get());
    button->setBounds(10, 10, 60, 25);
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    std::vector<WORD> previewed;
    form->OnKeyDown = [&](WORD& key, TShiftState) {
        previewed.push_back(key);
        if (key == VK_F1 + 2) key = 0;
    };
    showActive();
    ASSERT_EQ(form->ActiveControl(), button);
    form->peer().key(VK_RETURN, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(previewed.empty()) << "no preview asked for";

    form->setKeyPreview(true);
    form->peer().key(VK_F1 + 2, 0);
    form->peer().key(WORD('C'), ssCtrl);
    form->peer().key(VK_RETURN, 0);
    EXPECT_EQ(previewed, (std::vector<WORD>{VK_F1 + 2, WORD('C'), VK_RETURN}));
    EXPECT_EQ(clicks, 2);
}

// Escape, or a press elsewhere in the form, hides a shown overlay through the form library.
TEST_F(PeerTest, TheOverlayClosesOnEscapeAndOnAPressElsewhere) {
    auto* edit = createControl<TEdit>(form.get());
    edit->setBounds(10, 150, 100, 30);
    auto* overlay = createControl<TOverlay>(form.get());
    overlay->setLines({"Hinweis"});
    overlay->setBounds(10, 10, 120, 40);
    showActive();
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "a press");
        overlay->Show();
        ASSERT_TRUE(qt::widget(*overlay)->isVisible());
        if (byKey)
            form->peer().key(VK_ESCAPE, 0);
        else
            QTest::mouseClick(qt::lineEdit(*edit), Qt::LeftButton);
        EXPECT_FALSE(overlay->visible());
        EXPECT_TRUE(qt::widget(*overlay)->isHidden());
    }
}

// A control that hides while it has the focus leaves it with the form, and the widget leads
// back to its control.
TEST_F(PeerTest, HidingTheFocusedControlLeavesTheFocusWithTheForm) {
    auto* start = createControl<TButton>(form.get());
    auto* ende = createControl<TButton>(form.get());
    start->setBounds(10, 10, 60, 25);
    ende->setBounds(10, 40, 60, 25);
    showActive();
    ASSERT_TRUE(start->focused());
    EXPECT_EQ(qt::control(qt::widget(*ende)), ende);
    EXPECT_EQ(qt::control(qt::window(*form)), nullptr);
    start->Hide();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_FALSE(ende->focused());
}

} // namespace
