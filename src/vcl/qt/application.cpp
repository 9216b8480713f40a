// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/application.h"

#include "peers.h"
#include "qtstart/qtstart.h"
#include "style.h"

#include <QApplication>

namespace vcl::qt {

namespace {

class ApplicationPeerQt final : public ApplicationPeer {
  public:
    ApplicationPeerQt(int& argc, char** argv) {
        // Screen positions need X11: on a Wayland desktop run through XWayland unless the user
        // chose a platform (QT_QPA_PLATFORM, or -platform, which Qt reads over the variable).
        // A Wayland client cannot place its windows, so natively the completion window would
        // open wherever the compositor puts it (weston: anywhere on the screen, beside or over
        // the ring), and the window frame would be Qt's own, unlike the frames of the other
        // programs. Through XWayland the completion window opens where it belongs over the main
        // window, and the desktop frames the window as it frames the school's other programs.
        // Without XWayland (no DISPLAY) Qt runs natively on Wayland, and everything but the
        // placement works the same.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            !qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        if (!QApplication::instance()) {
            // Qt is to write nothing and start no bus (qtstart/qtstart.cpp says why and how).
            runtime::QtStart quietly;
            app_ = std::make_unique<QApplication>(argc, argv);
        }
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void initialize() override { installDesktopLook(); }
    int run() override { return QApplication::exec(); }
    void quit() override { QApplication::exit(0); }
    void processEvents() override { QApplication::processEvents(); }

  private:
    // Made here unless tests or tools made their own already.
    std::unique_ptr<QApplication> app_;
};

} // namespace

} // namespace vcl::qt

namespace vcl {

std::unique_ptr<ApplicationPeer> newPeer(TApplication&, int& argc, char** argv) {
    return std::make_unique<qt::ApplicationPeerQt>(argc, argv);
}

} // namespace vcl
