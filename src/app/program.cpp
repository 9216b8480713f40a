// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include "state/state.h"

namespace rechnolo {

namespace {
// For a program made without a command line: the platform may keep a reference to both.
int noArgumentCount = 1;
char programName[] = "rechnolo";
char* noArguments[] = {programName, nullptr};
} // namespace

Program::Program(vcl::TApplication& application, const Einstellungen& einstellungen)
    : application_(application) {
    createWindows(einstellungen);
}

Program::Program(const Einstellungen& einstellungen)
    : ownApplication_(std::make_unique<vcl::TApplication>(noArgumentCount, noArguments)),
      application_(*ownApplication_) {
    createWindows(einstellungen);
}

void Program::createWindows(const Einstellungen& einstellungen) {
    resetLoadState();
    application_.Initialize();
    application_.CreateForm(Form1, einstellungen);
    // Whiteboards and kiosk PCs: the board fills the screen from the start.
    if (einstellungen.vollbild) Form1->setFullScreen(true);
    application_.CreateForm(Form2);
}

Program::~Program() {
    application_.destroyForms();
    Form1 = nullptr;
    Form2 = nullptr;
}

} // namespace rechnolo
