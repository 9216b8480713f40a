// A freshly started program inside the test process: the state as the program loads it, the
// main window and the hidden completion window, on the offscreen platform.
#pragma once

#include "app/state.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/style.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const bool looked = (vcl::installDesktopLook(), true);
        (void)looked;
        rechnolo::resetLoadState();
        form1 = std::make_unique<rechnolo::TForm1>();
        rechnolo::Form1 = form1.get();
        form2 = std::make_unique<rechnolo::TForm2>();
        rechnolo::Form2 = form2.get();
    }

    void TearDown() override {
        form2.reset();
        form1.reset();
        rechnolo::Form1 = nullptr;
        rechnolo::Form2 = nullptr;
    }

    // Shows the main window as the message loop would and lets it settle.
    void showMainWindow() {
        form1->Show();
        form1->activateWindow();
        QApplication::processEvents();
    }

    // Difficulty box n, 1..4, by its number.
    vcl::TCheckBox* box(int n) const {
        vcl::TCheckBox* boxes[] = {form1->CheckBox1, form1->CheckBox2, form1->CheckBox3,
                                   form1->CheckBox4};
        return boxes[n - 1];
    }

    std::unique_ptr<rechnolo::TForm1> form1;
    std::unique_ptr<rechnolo::TForm2> form2;
};

} // namespace testsupport
