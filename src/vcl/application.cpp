// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/application.h"

#include "vcl/style.h"

namespace vcl {

namespace {
bool loopRunning = false;

QtMessageHandler outerHandler = nullptr;

void withoutRuntimeRemarks(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: "))) return;
    if (outerHandler)
        outerHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

// While Qt starts it asks for the user's runtime folder, only to learn whether it runs in a
// Flatpak sandbox. Without XDG_RUNTIME_DIR it would warn and make /tmp/runtime-USER, and the
// program keeps nothing on disk. A sandbox always sets the variable, so without it the answer is
// no anyway: the root folder, which exists everywhere, stands in while Qt starts, so that nothing
// is created, and Qt's remarks that it is no private folder are not shown. Afterwards the
// variable is as it was, for whatever reads it later (D-Bus, Wayland).
class RuntimeFolderStandIn {
  public:
    RuntimeFolderStandIn()
        : active_(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")),
          wasSet_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        if (!active_) return;
        qputenv("XDG_RUNTIME_DIR", "/");
        outerHandler = qInstallMessageHandler(withoutRuntimeRemarks);
    }
    ~RuntimeFolderStandIn() {
        if (!active_) return;
        qInstallMessageHandler(outerHandler);
        if (wasSet_)
            qputenv("XDG_RUNTIME_DIR", "");
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeFolderStandIn(const RuntimeFolderStandIn&) = delete;
    RuntimeFolderStandIn& operator=(const RuntimeFolderStandIn&) = delete;

  private:
    bool active_;
    bool wasSet_;
};

} // namespace

TApplication::TApplication(int& argc, char** argv) {
    // Screen positions need X11: on a Wayland desktop run through XWayland unless the user
    // chose a platform (QT_QPA_PLATFORM, or -platform, which Qt reads over the variable).
    // A Wayland client cannot place its windows, so natively the completion window would open
    // wherever the compositor puts it (weston: anywhere on the screen, beside or over the
    // ring), and the window frame would be Qt's own, unlike the frames of the other programs.
    // Through XWayland the completion window opens where it belongs over the main window, and
    // the desktop frames the window as it frames the school's other programs. Without XWayland
    // (no DISPLAY) Qt runs natively on Wayland, and everything but the placement works the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!QApplication::instance()) {
        RuntimeFolderStandIn standIn;
        app_ = std::make_unique<QApplication>(argc, argv);
    }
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
