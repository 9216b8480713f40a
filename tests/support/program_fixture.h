// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A freshly started program inside the test process: the state as the program loads it, the
// main window and the hidden completion window, on the offscreen platform, and a pupil to
// drive it.
#pragma once

#include "app/program.h"
#include "pupil/pupil.h"
#include "state/state.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QScrollArea>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace testsupport {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { startProgram(); }
    void TearDown() override { endProgram(); }

    // A fresh program in place of the running one, for the next row of a table of cases; a
    // fixture's own set-up runs again too.
    void restart() {
        TearDown();
        SetUp();
    }

    // Shows the main window as the message loop would and lets it settle.
    void showMainWindow() {
        form1->Show();
        vcl::qt::window(*form1)->activateWindow();
        QApplication::processEvents();
    }

    std::unique_ptr<rechnolo::Program> program;
    rechnolo::TForm1* form1 = nullptr;
    rechnolo::TForm2* form2 = nullptr;
    std::optional<rechnolo::Pupil> pupil;
    // Set in a fixture's constructor: whether the pupil goes on with "weiter" after row 10.
    rechnolo::Pupil::AfterTenth afterTenth = rechnolo::Pupil::AfterTenth::stay;
    // What the command line would ask of the window; set it, then restart().
    rechnolo::Einstellungen einstellungen;

  private:
    void startProgram() {
        program = std::make_unique<rechnolo::Program>(einstellungen);
        form1 = &program->form1();
        form2 = &program->form2();
        pupil.emplace(*form1, afterTenth);
    }
    void endProgram() {
        pupil.reset();
        form1 = nullptr;
        form2 = nullptr;
        program.reset();
    }
};

} // namespace testsupport
