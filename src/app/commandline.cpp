// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"

#include "app/identity.h"
#include "cli/commandline.h"
#include "tasks/sheetcode.h"
#include "ui/form1.h"

namespace rechnolo {

namespace {

// Qt's own options that the program passes on (QGuiApplication's and QApplication's), with
// whether each takes a value. Read here, so that a missing value is refused in German rather
// than by Qt, which aborts.
const struct {
    const char* name;
    bool takesValue;
} qtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},   {"display", true},            {"style", true},
    {"stylesheet", true}, {"qwindowgeometry", true},  {"geometry", true},
    {"qwindowtitle", true}, {"title", true},          {"qwindowicon", true},
    {"icon", true},     {"session", true},            {"reverse", false},
    {"sync", false},    {"nograb", false},            {"dograb", false},
    {"widgetcount", false},
};

CommandLine ending(CommandLine::Action action, const QString& text) {
    CommandLine line;
    line.action = action;
    line.text = text;
    return line;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    cli::CommandLine line(
        programName(), QStringLiteral("[Option]"),
        QStringLiteral("Rechnolo übt Punkt vor Strich, Klammern und das Rechnen mit negativen "
                       "Zahlen.\nOhne --help oder --version öffnet es sein Fenster.\n"));
    const cli::Option loesungsweg =
        line.addOption(QStringLiteral("loesungsweg"), QString(),
                       QStringLiteral("zeigt nach jeder falschen Antwort von selbst den\n"
                                      "Lösungsweg; sonst öffnet ihn ein Klick auf die\n"
                                      "Bewertung oder F1"));
    const cli::Option gezielt = line.addOption(
        QStringLiteral("gezielt"), QString(),
        QStringLiteral("übt gezielt, was falsch war: nach einem Fehler kommen\n"
                       "Aufgaben, an denen dieselbe falsche Regel wieder\n"
                       "scheitert, jede zweite Zeile, bis drei davon\n"
                       "nacheinander richtig sind"));
    const cli::Option blatt = line.addOption(
        QStringLiteral("blatt"), QStringLiteral("CODE"),
        QStringLiteral("stellt zuerst die Aufgaben des Rechenblatts mit diesem\n"
                       "Code (von rechnolo-blatt), in seiner Reihenfolge; vor\n"
                       "der ersten Antwort fragt F2 im Fenster nach dem Code"));
    const cli::Option vollbild = line.addOption(
        QStringLiteral("vollbild"), QString(),
        QStringLiteral("öffnet das Fenster als Vollbild, auf den ganzen\n"
                       "Bildschirm vergrößert (für Tafel und Beamer); F11\n"
                       "schaltet um, Escape verlässt das Vollbild"));
    for (const auto& option : qtOptions)
        line.addQtOption(QString::fromLatin1(option.name), option.takesValue);
    line.setHelpEnd(
        QStringLiteral("Dazu gelten die Optionen von Qt, etwa -platform xcb, -display :0 oder\n"
                       "-style fusion.\n"));

    CommandLine read;
    switch (line.parse(arguments)) {
    case cli::CommandLine::Outcome::Help:
        return ending(CommandLine::Action::ShowHelp, line.helpText());
    case cli::CommandLine::Outcome::Version:
        return ending(CommandLine::Action::ShowVersion, line.versionText());
    case cli::CommandLine::Outcome::Refused:
        return ending(CommandLine::Action::Fail, line.refusalText(line.problem()));
    case cli::CommandLine::Outcome::Run:
        break;
    }
    read.loesungsweg = line.isSet(loesungsweg);
    read.gezielt = line.isSet(gezielt);
    read.vollbild = line.isSet(vollbild);
    read.blatt = line.value(blatt);
    read.qtArguments = line.qtArguments();
    // A wrong or mistyped code is refused before any window opens.
    if (line.isSet(blatt)) {
        const tasks::CodeReading reading = tasks::readCode(read.blatt);
        if (!reading.code)
            return ending(CommandLine::Action::Fail, line.refusalText(reading.problem));
    }
    return read;
}

bool displayGiven(const CommandLine& commandLine) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    return commandLine.qtArguments.contains(QStringLiteral("-platform")) ||
           commandLine.qtArguments.contains(QStringLiteral("-display"));
}

CommandLine noDisplay() {
    return ending(CommandLine::Action::NoDisplay,
                  programName() + QStringLiteral(": keine Anzeige gefunden, weder DISPLAY noch "
                                                 "WAYLAND_DISPLAY ist gesetzt.\n"));
}

QStringList argumentsOf(int argc, char** argv) {
    return cli::CommandLine::argumentsOf(argc, argv);
}

void applyTo(const CommandLine& commandLine, TForm1& form) {
    form.loesungswegNachFehler = commandLine.loesungsweg;
    form.gezielt = tasks::Gezielt(commandLine.gezielt);
    if (commandLine.vollbild) form.setFullScreen(true);
    if (commandLine.blatt.isEmpty()) return;
    if (const auto code = tasks::readCode(commandLine.blatt).code) form.blattBeginnen(*code);
}

int answer(const CommandLine& commandLine) {
    switch (commandLine.action) {
    case CommandLine::Action::Run:
        return 0;
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        cli::print(stdout, commandLine.text);
        return 0;
    case CommandLine::Action::Fail:
        cli::print(stderr, commandLine.text);
        return 2;
    case CommandLine::Action::NoDisplay:
        cli::print(stderr, commandLine.text);
        return 1;
    }
    return 2;
}

} // namespace rechnolo
