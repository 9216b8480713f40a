// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: the first form created is the main form; the message loop shows it
// and ends when it closes.
#pragma once

#include "vcl/forms.h"

#include <QApplication>
#include <memory>

namespace vcl {

class TApplication {
  public:
    // Creates the Qt application, or uses the one that is running already.
    TApplication(int& argc, char** argv);
    ~TApplication();

    void Initialize();
    // The arguments go to the form's constructor.
    template <class Form, class... Arguments>
    void CreateForm(Form*& reference, const Arguments&... arguments) {
        reference = new Form(arguments...);
        forms_.emplace_back(reference);
    }
    // Shows the main form and dispatches events until it closes; the exit status.
    int Run();
    TForm* MainForm() const;
    // Destroys the forms, last created first.
    void destroyForms();
    // Ends the message loop, if one runs, because the main form closed.
    static void mainFormClosed();

  private:
    std::unique_ptr<QApplication> app_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The main form is the first form created in this process, whoever created it.
TForm* mainForm();

} // namespace vcl
