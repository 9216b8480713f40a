// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A freshly started program inside the test process: the state as the program loads it, the
// main window and the hidden completion window, on the offscreen platform.
#pragma once

#include "app/program.h"
#include "app/state.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<rechnolo::Program>();
        form1 = &program->form1();
        form2 = &program->form2();
    }

    void TearDown() override {
        form1 = nullptr;
        form2 = nullptr;
        program.reset();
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

    std::unique_ptr<rechnolo::Program> program;
    rechnolo::TForm1* form1 = nullptr;
    rechnolo::TForm2* form2 = nullptr;
};

} // namespace testsupport
