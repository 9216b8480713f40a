// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts Rechnolo: reads the command line, then the main window, the hidden completion window,
// and the message loop.
#include "app/commandline.h"
#include "app/identity.h"
#include "app/program.h"
#include "cli/commandline.h"
#include "vcl/application.h"

#include <unistd.h>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// While Qt connects to the display. A display that is gone or refuses the connection makes Qt
// warn in English and then abort (status 134, a core dump). Its words are held back here, and
// its fatal message is answered as a start without a display is: one German line, status 1.
// When the connection stands, what Qt said is passed on as it would have been.
struct DisplayConnection {
    static inline rechnolo::CommandLine refusal;
    static inline QtMessageHandler outer = nullptr;
    static inline std::vector<std::tuple<QtMsgType, QString>> heldBack;

    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtFatalMsg) {
            heldBack.emplace_back(type, text);
            return;
        }
        // Half-made Qt objects are not to be torn down: out at once, past every destructor.
        ::_exit(rechnolo::answer(refusal));
    }

    explicit DisplayConnection(const rechnolo::CommandLine& commandLine) {
        refusal = rechnolo::displayRefused(commandLine);
        outer = qInstallMessageHandler(handler);
    }
    ~DisplayConnection() {
        qInstallMessageHandler(outer);
        for (const auto& [type, text] : heldBack)
            qt_message_output(type, QMessageLogContext(), text);
        heldBack.clear();
    }
};

} // namespace

int main(int argc, char** argv) {
    // The whole line is read before Qt starts: help and version need no display, and a wrong
    // line is refused in German before Qt could answer it in English or abort.
    const rechnolo::CommandLine commandLine =
        rechnolo::readCommandLine(rechnolo::argumentsOf(argc, argv));
    if (commandLine.action != rechnolo::CommandLine::Action::Run)
        return rechnolo::answer(commandLine);
    // Without any display Qt would abort on start.
    if (!rechnolo::displayGiven(commandLine)) return rechnolo::answer(rechnolo::noDisplay());

    // Qt sees the program's path and its own options, as the line gave them.
    cli::QtArgv qt(argv[0], commandLine.qtArguments);
    std::optional<DisplayConnection> connecting(std::in_place, commandLine);
    vcl::TApplication application(qt.argc(), qt.argv());
    connecting.reset();
    rechnolo::presentToDesktop();

    rechnolo::Program program(application, commandLine.einstellungen);
    return program.run();
}
