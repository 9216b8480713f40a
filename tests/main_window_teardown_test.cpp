// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window that is being destroyed raises no more events: taking its widgets away hides
// them, Qt then tells the control under the pointer that the pointer left it, and the handler
// would run on a form whose own part is already gone.
#include "program_fixture.h"

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

QPoint middleOf(const TForm& form, const TControl* control) {
    const QWidget* widget = vcl::qt::widget(*control);
    return widget->mapTo(vcl::qt::window(form), widget->rect().center());
}

// The real main window, left by Space on "Ende" with the pointer resting on "©": the handler
// of the pointer leaving "©" must not run into the half-destroyed window.
class MainWindowTeardown : public testsupport::ProgramTest {};

TEST_F(MainWindowTeardown, EndeWithThePointerOnTheCopyrightSign) {
    showMainWindow();
    QWindow* window = vcl::qt::window(*form1)->windowHandle();
    QTest::mouseMove(window, middleOf(*form1, form1->Label18));
    QApplication::processEvents();
    ASSERT_TRUE(form1->Memo1->visible()) << "the pointer did not reach the copyright sign";
    ASSERT_EQ(QApplication::focusWidget(), vcl::qt::widget(*form1->Ende));
    QTest::keyClick(window, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(vcl::qt::window(*form1)->isVisible());

    // Destroying the closed window runs no handler of "©"; under the sanitizers the run
    // itself is reported as a call on an object that is no longer a TForm1.
    int runs = 0;
    for (vcl::TNotifyEvent* handler :
         {&form1->Label18->OnMouseEnter, &form1->Label18->OnMouseLeave, &form1->Label18->OnClick})
        *handler = [&runs, original = *handler] {
            ++runs;
            original();
        };
    form1 = nullptr;
    form2 = nullptr;
    program.reset();
    EXPECT_EQ(runs, 0);
}

} // namespace
