// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: the first form created is the main form; the message loop shows it
// and ends when it closes. The loop is the platform's.
#pragma once

#include "vcl/forms.h"

#include <memory>
#include <vector>

namespace vcl {

class ApplicationPeer;

class TApplication {
  public:
    // Starts the platform, or uses the one that runs already (tests and tools start their own).
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Sets the platform's look up, before any form is created.
    void Initialize();
    // The arguments go to the form's constructor.
    template <class Form, class... Arguments>
    void CreateForm(Form*& reference, const Arguments&... arguments) {
        reference = new Form(arguments...);
        forms_.emplace_back(reference);
    }
    // Shows the main form and dispatches events until it closes; the exit status.
    int Run();
    // Lets the platform deal with what waits (painting, the window system's answers) and
    // returns; outside the loop, for a driver that acts as a user between its steps.
    void ProcessMessages();
    TForm* MainForm() const;
    // Destroys the forms, last created first.
    void destroyForms();
    // Ends the message loop, if one runs, because the main form closed.
    static void mainFormClosed();

  private:
    std::vector<std::unique_ptr<TForm>> forms_;
    std::unique_ptr<ApplicationPeer> peer_;
};

// The main form is the first form created in this process, whoever created it.
TForm* mainForm();

} // namespace vcl
