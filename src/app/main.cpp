// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts Rechnolo: reads the command line, then the main window, the hidden completion window,
// and the message loop.
#include "app/commandline.h"
#include "app/identity.h"
#include "app/program.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
    // Help and version are answered before Qt looks for a display, so they work without one.
    const rechnolo::CommandLine early =
        rechnolo::readCommandLine(rechnolo::argumentsOf(argc, argv));
    if (early.action == rechnolo::CommandLine::Action::ShowHelp ||
        early.action == rechnolo::CommandLine::Action::ShowVersion)
        return rechnolo::answer(early);

    // Without any display Qt would abort on start. The command line is then read on the
    // offscreen platform, so that a wrong option still gets its own message, and a right one
    // the message that there is no display.
    const bool headless = !rechnolo::displayGiven(rechnolo::argumentsOf(argc, argv));
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");

    vcl::TApplication application(argc, argv);
    // Qt has taken its own options out of the arguments; anything left is wrong, and no window
    // opens for it.
    const rechnolo::CommandLine commandLine =
        rechnolo::readCommandLine(QCoreApplication::arguments());
    if (commandLine.action != rechnolo::CommandLine::Action::Run)
        return rechnolo::answer(commandLine);
    if (headless) return rechnolo::answer(rechnolo::noDisplay());
    rechnolo::presentToDesktop();

    rechnolo::Program program(application);
    rechnolo::applyTo(commandLine, program.form1());
    return program.run();
}
