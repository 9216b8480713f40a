// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"

#include "app/identity.h"
#include "notice/licence.h"
#include "runtime/runtime.h"
#include "tasks/sheetcode.h"
#include "ui/form1.h"

#include <QCommandLineParser>
#include <cstdio>

namespace rechnolo {

namespace {

QString helpText() {
    return QStringLiteral(
               "Aufruf: %1 [Option]\n"
               "\n"
               "Rechnolo übt Punkt vor Strich, Klammern und das Rechnen mit negativen Zahlen.\n"
               "Ohne --help oder --version öffnet es sein Fenster.\n"
               "\n"
               "Optionen:\n"
               "  -h, --help          zeigt diese Hilfe\n"
               "  -v, --version       zeigt die Versionsnummer und die Lizenz\n"
               "      --loesungsweg   zeigt nach jeder falschen Antwort von selbst den\n"
               "                      Lösungsweg; sonst öffnet ihn ein Klick auf die\n"
               "                      Bewertung oder F1\n"
               "      --gezielt       übt gezielt, was falsch war: nach einem Fehler kommen\n"
               "                      Aufgaben, an denen dieselbe falsche Regel wieder\n"
               "                      scheitert, jede zweite Zeile, bis drei davon\n"
               "                      nacheinander richtig sind\n"
               "      --blatt CODE    stellt zuerst die Aufgaben des Rechenblatts mit diesem\n"
               "                      Code (von rechnolo-blatt), in seiner Reihenfolge; vor\n"
               "                      der ersten Antwort fragt F2 im Fenster nach dem Code\n"
               "\n"
               "Dazu gelten die Optionen von Qt, etwa -platform xcb, -display :0 oder\n"
               "-style fusion.\n")
        .arg(programName());
}

// The name and version, then the licence, as GNU programs print them.
QString versionText() {
    return programName() + QLatin1Char(' ') + programVersion() + QLatin1Char('\n') +
           QString::fromUtf8(licenceNotice);
}

QString usageHint() {
    return QStringLiteral("Hilfe gibt »%1 --help«.\n").arg(programName());
}

CommandLine failure(const QString& message) {
    return {CommandLine::Action::Fail,
            programName() + QStringLiteral(": ") + message + QLatin1Char('\n') + usageHint()};
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty()) return {};
    QCommandLineParser parser;
    // One dash and a word is a long option, as Qt's own options are written; read as a bundle of
    // letters, -reverse or -stylesheet would hold the letters of -v and -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption loesungsweg(QStringLiteral("loesungsweg"));
    const QCommandLineOption gezielt(QStringLiteral("gezielt"));
    const QCommandLineOption blatt(QStringLiteral("blatt"), QString(), QStringLiteral("CODE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(loesungsweg);
    parser.addOption(gezielt);
    parser.addOption(blatt);
    const bool parsed = parser.parse(arguments);

    if (parser.isSet(help)) return {CommandLine::Action::ShowHelp, helpText()};
    if (parser.isSet(version)) return {CommandLine::Action::ShowVersion, versionText()};
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().first();
        return failure(
            QStringLiteral("unbekannte Option »%1«")
                .arg(runtime::TypedOption(arguments, unknown, QStringLiteral("-") + unknown)));
    }
    if (!parsed && arguments.last() == QLatin1String("--blatt"))
        return failure(QStringLiteral("»--blatt« braucht einen Code"));
    if (!parsed) return failure(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return failure(
            QStringLiteral("unerwartetes Argument »%1«").arg(parser.positionalArguments().first()));
    CommandLine run;
    run.loesungsweg = parser.isSet(loesungsweg);
    run.gezielt = parser.isSet(gezielt);
    if (parser.isSet(blatt)) {
        if (parser.values(blatt).size() > 1)
            return failure(QStringLiteral("»--blatt« ist doppelt angegeben"));
        run.blatt = parser.value(blatt);
        const tasks::CodeReading reading = tasks::readCode(run.blatt);
        if (!reading.code) return failure(reading.problem);
    }
    return run;
}

bool displayGiven(const QStringList& arguments) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    for (const QString& argument : arguments.mid(1))
        for (const char* option : {"-platform", "--platform", "-display", "--display"})
            if (argument == QLatin1String(option)) return true;
    return false;
}

CommandLine noDisplay() {
    return {CommandLine::Action::NoDisplay,
            programName() + QStringLiteral(": keine Anzeige gefunden, weder DISPLAY noch "
                                           "WAYLAND_DISPLAY ist gesetzt.\n")};
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void applyTo(const CommandLine& commandLine, TForm1& form) {
    form.loesungswegNachFehler = commandLine.loesungsweg;
    form.gezielt = tasks::Gezielt(commandLine.gezielt);
    if (commandLine.blatt.isEmpty()) return;
    if (const auto code = tasks::readCode(commandLine.blatt).code) form.blattBeginnen(*code);
}

int answer(const CommandLine& commandLine) {
    const QByteArray text = commandLine.text.toLocal8Bit();
    switch (commandLine.action) {
    case CommandLine::Action::Run:
        return 0;
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        std::fputs(text.constData(), stdout);
        std::fflush(stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fputs(text.constData(), stderr);
        return 2;
    case CommandLine::Action::NoDisplay:
        std::fputs(text.constData(), stderr);
        return 1;
    }
    return 2;
}

} // namespace rechnolo
