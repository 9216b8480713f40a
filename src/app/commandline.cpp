// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"

#include "app/identity.h"
#include "cli/commandline.h"
#include "tasks/sheetcode.h"

namespace rechnolo {

namespace {

// Turns the argument list into either the settings for a normal start or a finished message, and
// turns such a message into output and an exit status. readCommandLine declares the options to the
// cli parser, parses, and then copies what was given into a CommandLine. The outcomes that end the
// start early go through ending, which sets just action and text, so settings and Qt arguments
// keep their defaults there. A caller therefore looks at the action before it uses the settings,
// and hands the other results to answer.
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
    // The returned handle is kept because isSet is asked with it once the line has been parsed.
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
                       "der ersten Antwort und nach einem fertigen Blatt fragt\n"
                       "F2 im Fenster nach dem Code. Nach der letzten Aufgabe\n"
                       "zeigt es den Ergebniscode für die Lehrkraft: Strg+C oder\n"
                       "»Kopieren« kopiert ihn, Escape oder »Schließen«\n"
                       "schließt das Feld, F3 zeigt es wieder"));
    cli::addQtOptions(line);
    const cli::Option vollbild = line.addOption(
        QStringLiteral("vollbild"), QString(),
        QStringLiteral("öffnet das Fenster als Vollbild, auf den ganzen\n"
                       "Bildschirm vergrößert (für Tafel und Beamer); F11\n"
                       "schaltet um, Escape verlässt das Vollbild"));
    line.setHelpEnd(
        QStringLiteral("Dazu gelten die Optionen von Qt, etwa -platform xcb, -display :0 oder\n"
                       "-style fusion.\n"));

    // Starts out with the action Run and an empty text, so the normal path below sets neither.
    CommandLine read;
    // Parsing comes after all options are declared and before the first isSet, value or
    // qtArguments.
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
    read.einstellungen.loesungsweg = line.isSet(loesungsweg);
    read.einstellungen.gezielt = line.isSet(gezielt);
    read.einstellungen.vollbild = line.isSet(vollbild);
    // These go on to displayGiven and to the argument list that Qt starts with.
    read.qtArguments = line.qtArguments();
    // A wrong or mistyped code is refused before any window opens.
    if (line.isSet(blatt)) {
        // Reached just for the outcome Run, so a request for help wins even over a wrong sheet
        // code.
        const tasks::CodeReading reading = tasks::readCode(line.value(blatt).toStdString());
        // A refused code drops the settings already filled in above: the caller gets a fresh
        // result with Fail, which answer turns into exit status 2.
        if (!reading.code)
            return ending(CommandLine::Action::Fail,
                          line.refusalText(QString::fromStdString(reading.problem)));
        // Without the option this field keeps the default from Einstellungen.
        read.einstellungen.blatt = reading.code;
    }
    return read;
}

bool displayGiven(const CommandLine& commandLine) {
    return cli::displayGiven(commandLine.qtArguments);
}

CommandLine noDisplay() {
    // Has its own action rather than Fail, so that answer returns 1 and a script can tell a
    // lacking display from a wrong line.
    return ending(CommandLine::Action::NoDisplay,
                  programName() + QStringLiteral(": keine Anzeige gefunden, weder DISPLAY noch "
                                                 "WAYLAND_DISPLAY ist gesetzt.\n"));
}

QStringList argumentsOf(int argc, char** argv) {
    return cli::CommandLine::argumentsOf(argc, argv);
}

int answer(const CommandLine& commandLine) {
    switch (commandLine.action) {
    // There is nothing to print for a normal start; main goes on without calling answer in that
    // case.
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
    // Reached just when action holds a value outside the enum; it then counts as a failure.
    return 2;
}

} // namespace rechnolo
