// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line, read through cli/commandline.h before Qt starts: -h/--help,
// -v/--version, the program's options, and those of Qt's own options that a user may give
// (-platform, -display, -style and the others), which are checked here and handed on to Qt.
#pragma once

#include "ui/einstellungen.h"

#include <QString>
#include <QStringList>

namespace rechnolo {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail, NoDisplay };
    Action action = Action::Run;
    // The help, the version line or the error message, ending with a newline; empty for Run.
    QString text;
    // What the main window is to do, read when it is made.
    Einstellungen einstellungen;
    // Qt's options from the line, each -name and its value: what Qt is to see.
    QStringList qtArguments;
};

// Reads the arguments, the program's path first. Help and version win over everything else
// on the line; any other option, a repeated one, and any argument that is no option, is an error.
CommandLine readCommandLine(const QStringList& arguments);

QStringList argumentsOf(int argc, char** argv);

// Whether Qt is given a display to start on: DISPLAY or WAYLAND_DISPLAY in the environment, a
// platform chosen in QT_QPA_PLATFORM, or -platform or -display on the line.
bool displayGiven(const CommandLine& commandLine);

// The message for a start without any display.
CommandLine noDisplay();

// Prints the text where it belongs (help and version to standard output, errors to standard
// error) and returns the exit status: 0 for help and version, 2 for a wrong command line, 1
// for a start without a display.
int answer(const CommandLine& commandLine);

} // namespace rechnolo
