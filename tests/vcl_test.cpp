// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form-library layer on its own: check box events and their nesting, stacking of labels
// and window controls, the lasting surface, scrolling, tab order and focus.
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

class VclTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool looked = (qt::installDesktopLook(), true);
        (void)looked;
        form = std::make_unique<TForm>();
        form->setClientSize(300, 200);
    }
    std::unique_ptr<TForm> form;
};

// A check box raises its click event on every change of its ticked state, at once and inside
// the code that changed it; a setting that changes nothing raises nothing.
TEST_F(VclTest, CheckBoxClickNestsInsideTheCodeThatChangedIt) {
    auto* a = createControl<TCheckBox>(form.get());
    auto* b = createControl<TCheckBox>(form.get());
    std::vector<std::string> log;
    a->OnClick = [&] {
        log.push_back("a begin");
        b->setChecked(false);
        log.push_back("a end");
    };
    b->OnClick = [&] { log.push_back(b->checked() ? "b ticked" : "b unticked"); };

    b->setChecked(true);
    a->setChecked(true);
    a->setChecked(true);  // no change, no event
    b->setChecked(false); // already unticked, no event
    const std::vector<std::string> expected{"b ticked", "a begin", "b unticked", "a end"};
    EXPECT_EQ(log, expected);
}

// Labels lie behind every window control, later labels in front of earlier ones, whatever
// the order of creation.
TEST_F(VclTest, LabelsStackBehindWindowControls) {
    auto* label1 = createControl<TLabel>(form.get());
    auto* button = createControl<TButton>(form.get());
    auto* label2 = createControl<TLabel>(form.get());
    auto* box = createControl<TCheckBox>(form.get());
    auto* label3 = createControl<TLabel>(form.get());
    for (TControl* c : std::initializer_list<TControl*>{label1, button, label2, box, label3})
        c->setBounds(10, 10, 50, 20);
    label1->setCaption("eins");
    label2->setCaption("zwei");
    label3->setCaption("drei");

    std::vector<QWidget*> bottomToTop;
    for (QObject* child : qt::content(*form)->children())
        if (auto* w = qobject_cast<QWidget*>(child)) bottomToTop.push_back(w);
    const std::vector<QWidget*> expected{qt::widget(*label1), qt::widget(*label2),
                                         qt::widget(*label3), qt::widget(*button),
                                         qt::widget(*box)};
    EXPECT_EQ(bottomToTop, expected);
}

// Labels size themselves to their text; edit fields take their height from the font.
TEST_F(VclTest, AutoSizing) {
    auto* label = createControl<TLabel>(form.get());
    label->setFont(TFont{"Arial Black", 43, 0, clBlue});
    label->setCaption("7");
    const int narrow = label->width();
    label->setCaption("777");
    EXPECT_GT(label->width(), 2 * narrow);
    EXPECT_EQ(label->height(), 60); // the requested face's line height at 43 px
    label->setHeight(30);
    EXPECT_EQ(label->height(), 60);

    auto* edit = createControl<TEdit>(form.get());
    edit->setHeight(30);
    edit->setFont(TFont{"Arial", 23, fsBold, clBlack});
    const int tall = edit->height();
    edit->setFont(TFont{"Arial", 11, 0, clBlack});
    EXPECT_LT(edit->height(), tall);
    edit->setHeight(100);
    EXPECT_LT(edit->height(), tall);
}

// The surface keeps what was drawn across hide and show; the window repaints from it.
TEST_F(VclTest, SurfaceKeepsItsPixelsAcrossHideAndShow) {
    form->setColor(clBtnFace);
    form->Show();
    QApplication::processEvents();
    qt::surface(*form).image().setPixel(40, 50, 0xFFFF0000);
    qt::surface(*form).changed(QRect(40, 50, 1, 1));
    form->Hide();
    QApplication::processEvents();
    form->Show();
    QApplication::processEvents();
    const QImage shown = qt::content(*form)->grab().toImage();
    EXPECT_EQ(shown.pixel(40, 50), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(41, 50), colorToRgb(clBtnFace));
}

// Scrolling moves the controls and the pixels; positions given afterwards are client
// coordinates at that moment, and the focus scrolls a control into view.
TEST_F(VclTest, ScrollingKeepsClientCoordinates) {
    auto* near = createControl<TButton>(form.get());
    near->setBounds(10, 10, 40, 20);
    auto* far = createControl<TCheckBox>(form.get());
    far->setBounds(400, 300, 17, 17); // beyond the 300 x 200 client area
    form->Show();
    QApplication::processEvents();
    EXPECT_TRUE(qt::window(*form)->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(qt::window(*form)->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->scrollOffset(), (TPoint{0, 0}));

    qt::widget(*far)->setFocus();
    QApplication::processEvents();
    const QPoint offset(form->scrollOffset().x, form->scrollOffset().y);
    ASSERT_GT(offset.x(), 0);
    ASSERT_GT(offset.y(), 0);
    EXPECT_EQ(far->left(), 400 - offset.x());
    EXPECT_EQ(near->left(), 10 - offset.x());
    EXPECT_EQ(qt::surface(*form).clientOrigin(), offset);

    // A control placed now lands at the client position given, as if nothing were scrolled.
    auto* placed = createControl<TLabel>(form.get());
    placed->setLeft(20);
    placed->setTop(30);
    EXPECT_EQ(placed->left(), 20);
    EXPECT_EQ(qt::widget(*placed)->pos(), QPoint(20, 30) + offset);
}

// Tab and Shift+Tab follow the tab positions over the visible window controls only.
TEST_F(VclTest, TabOrderFollowsTabPositionsOverVisibleControls) {
    auto* second = createControl<TButton>(form.get());
    auto* hidden = createControl<TButton>(form.get());
    auto* first = createControl<TCheckBox>(form.get());
    auto* label = createControl<TLabel>(form.get());
    auto* third = createControl<TMemo>(form.get());
    second->setTabOrder(1);
    hidden->setTabOrder(0);
    first->setTabOrder(0);
    third->setTabOrder(2);
    hidden->Hide();
    int y = 0;
    for (TControl* c : std::initializer_list<TControl*>{second, hidden, first, label, third})
        c->setBounds(10, y += 30, 60, 25);

    form->Show();
    qt::window(*form)->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*first)) << "first visible tab stop";
    const std::vector<QWidget*> forward{qt::widget(*second), qt::widget(*third),
                                        qt::widget(*first)};
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), qt::widget(*third));
}

// Enter or Space presses a button only while it has the focus.
TEST_F(VclTest, ButtonsAnswerEnterAndSpaceOnlyWhenFocused) {
    auto* a = createControl<TButton>(form.get());
    auto* b = createControl<TButton>(form.get());
    a->setBounds(10, 10, 60, 25);
    b->setBounds(10, 40, 60, 25);
    int aClicks = 0, bClicks = 0;
    a->OnClick = [&] { ++aClicks; };
    b->OnClick = [&] { ++bClicks; };
    form->Show();
    qt::window(*form)->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), qt::widget(*a));
    QTest::keyClick(qt::widget(*a), Qt::Key_Return);
    QTest::keyClick(qt::widget(*a), Qt::Key_Enter);
    QTest::keyClick(qt::widget(*a), Qt::Key_Space);
    QTest::keyClick(qt::widget(*a), Qt::Key_Escape);
    EXPECT_EQ(aClicks, 3);
    EXPECT_EQ(bClicks, 0);
}

// System colours are resolved through the desktop table; RGB values are 00BBGGRR.
TEST(VclColours, SystemAndRgbColours) {
    const struct {
        TColor color;
        std::uint32_t rgb;
    } cases[] = {
        {clBtnFace, 0xFFF0F0F0}, {clBtnShadow, 0xFFA0A0A0},           {clHotLight, 0xFF0066CC},
        {clWindow, 0xFFFFFFFF},  {clWindowText, 0xFF000000},          {clMenuText, 0xFF000000},
        {clRed, 0xFFFF0000},     {rgb(0xD1, 0xC7, 0xD6), 0xFFD1C7D6}, {0x000080u, 0xFF800000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colorToRgb(c.color), c.rgb) << std::hex << c.color;
}

} // namespace
