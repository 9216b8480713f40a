// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/application.h"

#include "vcl/style.h"

namespace vcl {

namespace {
bool loopRunning = false;
}

TApplication::TApplication(int& argc, char** argv) {
    // Screen positions need X11: on a Wayland desktop run through XWayland unless the user
    // chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    // The forms go before the Qt application object.
    destroyForms();
}

void TApplication::destroyForms() {
    while (!forms_.empty())
        forms_.pop_back();
}

void TApplication::Initialize() {
    installDesktopLook();
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

int TApplication::Run() {
    TForm* main = MainForm();
    if (!main) return 0;
    main->Show();
    loopRunning = true;
    const int status = QApplication::exec();
    loopRunning = false;
    return status;
}

void TApplication::mainFormClosed() {
    if (loopRunning) QApplication::exit(0);
}

} // namespace vcl
