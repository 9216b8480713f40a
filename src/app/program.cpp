// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include "app/state.h"

namespace rechnolo {

namespace {
// For a program made without a command line: Qt keeps a reference to both.
int noArgumentCount = 1;
char programName[] = "rechnolo";
char* noArguments[] = {programName, nullptr};
} // namespace

Program::Program(vcl::TApplication& application) : application_(application) {
    createWindows();
}

Program::Program()
    : ownApplication_(std::make_unique<vcl::TApplication>(noArgumentCount, noArguments)),
      application_(*ownApplication_) {
    createWindows();
}

void Program::createWindows() {
    resetLoadState();
    application_.Initialize();
    application_.CreateForm(Form1);
    application_.CreateForm(Form2);
}

Program::~Program() {
    application_.destroyForms();
    Form1 = nullptr;
    Form2 = nullptr;
}

} // namespace rechnolo
