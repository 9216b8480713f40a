// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A started Rechnolo: the application object, the main window Form1 and the hidden completion
// window Form2, with the shared state as the program loads it and the global form pointers set.
// main makes one and runs its message loop; tests, tools and benchmarks make one (or several in
// turn) the same way, so that no window is ever made without the pointers the handlers use.
#pragma once

#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"

#include <memory>

namespace rechnolo {

class Program {
  public:
    // Both windows in the given application object; the main window reads the settings when
    // it is made.
    explicit Program(vcl::TApplication& application, const Einstellungen& einstellungen = {});
    // Both windows in an application object of its own, which uses the platform that runs
    // already if there is one (tests and tools start their own).
    explicit Program(const Einstellungen& einstellungen = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TForm1& form1() const { return *Form1; }
    TForm2& form2() const { return *Form2; }
    // Shows the main window and runs the message loop until it closes; the exit status.
    int run() { return application_.Run(); }

  private:
    void createWindows(const Einstellungen& einstellungen);

    std::unique_ptr<vcl::TApplication> ownApplication_;
    vcl::TApplication& application_;
};

} // namespace rechnolo
