// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A form that is being destroyed raises no more events: taking its widgets away hides them,
// Qt then tells the control under the pointer that the pointer left it, and the handler would
// run on a form whose own part is already gone.
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// A form of its own kind whose handlers note whether they ran after its destructor began.
class NotingForm : public TForm {
  public:
    explicit NotingForm(std::vector<std::string>& log) : log_(log) {
        setClientSize(300, 200);
        label = createControl<TLabel>(this);
        label->setCaption("©");
        label->setBounds(100, 80, 0, 0);
        label->OnMouseEnter = [this] { note("enter"); };
        label->OnMouseLeave = [this] { note("leave"); };
        label->OnClick = [this] { note("click"); };
        memo = createControl<TMemo>(this);
        memo->setBounds(10, 10, 80, 40);
        memo->OnChange = [this] { note("change"); };
        box = createControl<TCheckBox>(this);
        box->setBounds(10, 120, 17, 17);
        box->OnClick = [this] { note("box"); };
    }
    ~NotingForm() override {
        alive_ = false;
        log_.push_back("destroyed");
    }

    TLabel* label;
    TMemo* memo;
    TCheckBox* box;

  private:
    void note(const char* what) { log_.push_back(alive_ ? what : std::string(what) + " too late"); }
    std::vector<std::string>& log_;
    bool alive_ = true;
};

QPoint middleOf(const TForm& form, const TControl* control) {
    return qt::widget(*control)->mapTo(qt::window(form)->window(),
                                       qt::widget(*control)->rect().center());
}

TEST(FormTeardown, PointerOnALabelWhileTheFormIsDestroyedRunsNoHandler) {
    qt::installDesktopLook();
    std::vector<std::string> log;
    auto form = std::make_unique<NotingForm>(log);
    form->Show();
    qt::window(*form)->activateWindow();
    QApplication::processEvents();
    QTest::mouseMove(qt::window(*form)->windowHandle(), middleOf(*form, form->label));
    QApplication::processEvents();
    ASSERT_EQ(log, std::vector<std::string>{"enter"}) << "the pointer did not reach the label";
    ASSERT_TRUE(qt::widget(*form->label)->underMouse());

    form.reset();
    QApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "destroyed"}));
}

} // namespace
