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

#include <optional>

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
    std::optional<cli::DisplayConnection> connecting(std::in_place, rechnolo::programName(),
                                                     commandLine.qtArguments);
    vcl::TApplication application(qt.argc(), qt.argv());
    connecting.reset();
    rechnolo::presentToDesktop();

    rechnolo::Program program(application, commandLine.einstellungen);
    return program.run();
}
