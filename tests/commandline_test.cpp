// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: help and version, Qt's own options left to Qt, and every other option or
// argument refused with a message and status 2 before any window exists. First the reading
// of argument lists, then the real program run with them.
#include "app/commandline.h"
#include "app/identity.h"
#include "cli/commandline.h"
#include "tasks/sheetcode.h"

#include "qt_printers.h"
#include "run.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using rechnolo::CommandLine;
using rechnolo::readCommandLine;
using Action = CommandLine::Action;

QStringList line(std::initializer_list<const char*> arguments) {
    QStringList list{QStringLiteral("/usr/bin/rechnolo")};
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return list;
}

struct Case {
    std::initializer_list<const char*> arguments;
    Action action;
    const char* inText; // a piece the text must hold; "" for none
    bool loesungsweg = false;
    const char* qt = ""; // what Qt is to see, joined by spaces
    const char* blatt = ""; // the code --blatt gives, as typed
};

TEST(CommandLine, ReadsHelpVersionAndRefusesEverythingElse) {
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::ShowHelp, "Aufruf: rechnolo"},
        {{"-h"}, Action::ShowHelp, "--version"},
        {{"--help"}, Action::ShowHelp, "--loesungsweg   zeigt nach jeder falschen Antwort"},
        {{"--loesungsweg"}, Action::Run, "", true},
        {{"-loesungsweg"}, Action::Run, "", true},
        {{"--loesungsweg", "--version"}, Action::ShowVersion, "rechnolo "},
        {{"--loesungsweg", "stray"}, Action::Fail, "unerwartetes Argument »stray«"},
        {{"--loesungs"}, Action::Fail, "unbekannte Option »--loesungs«"},
        {{"-help"}, Action::ShowHelp, "Optionen:"},
        {{"--version"}, Action::ShowVersion, "rechnolo "},
        {{"-v"}, Action::ShowVersion, "rechnolo "},
        // Help and version are answered while Qt's options are still on the line, so the
        // program can answer them before Qt looks for a display.
        {{"-platform", "offscreen", "--version"}, Action::ShowVersion, "rechnolo "},
        {{"-display", ":9", "-h"}, Action::ShowHelp, "Aufruf:"},
        {{"--bogus", "--help"}, Action::ShowHelp, "Aufruf:"},
        // Words of one dash are options by name, not bundles of letters: these hold a v or
        // an h and are Qt's, not version or help; they and their values go on to Qt.
        {{"-reverse"}, Action::Run, "", false, "-reverse"},
        {{"-stylesheet", "x.qss", "--loesungsweg"}, Action::Run, "", true, "-stylesheet x.qss"},
        {{"--platform=offscreen", "-style", "fusion"}, Action::Run, "", false,
         "-platform offscreen -style fusion"},
        {{"-rvh"}, Action::Fail, "unbekannte Option »-rvh«"},
        {{"--bogus"}, Action::Fail, "unbekannte Option »--bogus«"},
        {{"-x=3"}, Action::Fail, "unbekannte Option »-x=3«"},
        {{"stray"}, Action::Fail, "unerwartetes Argument »stray«"},
        {{"--", "--help"}, Action::Fail, "unerwartetes Argument »--help«"},
        {{"--help"}, Action::ShowHelp, "--blatt CODE    stellt zuerst die Aufgaben"},
        {{"--blatt", "2222-8M3E-HT8"}, Action::Run, "", false, "", "2222-8M3E-HT8"},
        {{"--blatt=2222-8m3e-ht8", "--loesungsweg"}, Action::Run, "", true, "", "2222-8m3e-ht8"},
        {{"--blatt", "2222-8M3E-H8T"}, Action::Fail, "»2222-8M3E-H8T« ist kein Code eines "
                                                       "Rechenblatts: das Prüfzeichen passt nicht"},
        {{"--blatt", "2222-8M3E-HT"}, Action::Fail, "ein Code hat 11 Zeichen, dieser hat 10"},
        {{"--blatt"}, Action::Fail, "»--blatt« braucht einen Wert"},
        {{"--blatt", "2222-8M3E-HT8", "--blatt", "2222-8M3E-HT8"}, Action::Fail,
         "»--blatt« ist doppelt angegeben"},
    };
    for (const Case& c : cases) {
        const QStringList arguments = line(c.arguments);
        const CommandLine read = readCommandLine(arguments);
        const std::string shown = arguments.mid(1).join(' ').toStdString();
        EXPECT_EQ(read.action, c.action) << shown;
        EXPECT_EQ(read.einstellungen.loesungsweg, c.loesungsweg) << shown;
        EXPECT_EQ(read.qtArguments.join(' '), QString::fromUtf8(c.qt)) << shown;
        EXPECT_EQ(read.einstellungen.blatt,
                  *c.blatt ? rechnolo::tasks::readCode(c.blatt).code : std::nullopt)
            << shown;
        EXPECT_TRUE(read.text.contains(QString::fromUtf8(c.inText)))
            << shown << " gave " << read.text.toStdString();
        if (c.action == Action::Fail) {
            EXPECT_TRUE(read.text.startsWith(QStringLiteral("rechnolo: ")) &&
                        read.text.contains(QStringLiteral("rechnolo --help")))
                << shown << " gave " << read.text.toStdString();
        }
        if (c.action != Action::Run) {
            EXPECT_TRUE(read.text.endsWith('\n')) << shown;
        }
    }
    // The options that others build on are read into their fields.
    const CommandLine practice =
        readCommandLine(line({"--gezielt", "--vollbild", "--blatt", "2222-8M3E-HT8"}));
    EXPECT_EQ(practice.action, Action::Run);
    EXPECT_TRUE(practice.einstellungen.gezielt);
    EXPECT_EQ(practice.einstellungen.blatt, rechnolo::tasks::readCode("2222-8M3E-HT8").code);
    EXPECT_FALSE(readCommandLine(line({})).einstellungen.gezielt);
    EXPECT_EQ(readCommandLine(line({"--blatt=2222 8m3e ht8"})).einstellungen.blatt,
              rechnolo::tasks::readCode("2222 8m3e ht8").code);
    EXPECT_TRUE(practice.einstellungen.vollbild);
    EXPECT_FALSE(readCommandLine(line({})).einstellungen.vollbild);
    EXPECT_EQ(readCommandLine(line({"--version"})).text,
              QStringLiteral("rechnolo ") + rechnolo::programVersion() + QLatin1Char('\n') +
                  testsupport::licenceLines);
}

// The shared layer on its own: the help's columns follow the longest option, an option's value
// may start with a dash unless it names an option, and "--" ends the options.
TEST(SharedCommandLine, LaysOutHelpAndReadsValuesAsTyped) {
    cli::CommandLine line(QStringLiteral("werkzeug"), QStringLiteral("[--zahl N] DATEI"),
                          QStringLiteral("Tut etwas.\n"));
    const cli::Option number =
        line.addOption(QStringLiteral("zahl"), QStringLiteral("N"), QStringLiteral("eine Zahl"));
    line.addOption(QStringLiteral("ausgabe-datei"), QStringLiteral("DATEI.pdf"),
                   QStringLiteral("wohin\nin zwei Zeilen"));
    line.expectArguments(1, 1);
    EXPECT_EQ(line.helpText(),
              QStringLiteral("Aufruf: werkzeug [--zahl N] DATEI\n\nTut etwas.\n\nOptionen:\n"
                             "  -h, --help                     zeigt diese Hilfe\n"
                             "  -v, --version                  zeigt die Versionsnummer und die Lizenz\n"
                             "      --zahl N                   eine Zahl\n"
                             "      --ausgabe-datei DATEI.pdf  wohin\n"
                             "                                 in zwei Zeilen\n"));
    const struct {
        QStringList arguments;
        cli::CommandLine::Outcome outcome;
        const char* value;     // of --zahl
        const char* argument;  // the one positional argument, or the problem
    } cases[] = {
        {{"w", "--zahl", "-7", "a"}, cli::CommandLine::Outcome::Run, "-7", "a"},
        {{"w", "-zahl=-7", "-"}, cli::CommandLine::Outcome::Run, "-7", "-"},
        {{"w", "--", "--zahl"}, cli::CommandLine::Outcome::Run, "", "--zahl"},
        {{"w", "--zahl", "--ausgabe-datei", "x", "a"}, cli::CommandLine::Outcome::Refused, "",
         "»--zahl« braucht einen Wert"},
        {{"w", "--zahl", "--help"}, cli::CommandLine::Outcome::Help, "", ""},
        {{"w"}, cli::CommandLine::Outcome::Refused, "", "es fehlt ein Argument"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.parse(c.arguments), c.outcome) << shown;
        EXPECT_EQ(line.value(number), QString::fromUtf8(c.value)) << shown;
        const QString expected = QString::fromUtf8(c.argument);
        if (c.outcome == cli::CommandLine::Outcome::Run)
            EXPECT_EQ(line.arguments(), QStringList{expected}) << shown;
        else
            EXPECT_EQ(line.problem(), expected) << shown;
    }
}

// Runs the program with no display at all: no DISPLAY, no WAYLAND_DISPLAY, no platform chosen
// in the environment. A run that opened its window would never end by itself.
testsupport::RunResult runWithoutDisplay(const QStringList& arguments) {
    testsupport::RunOptions options;
    options.timeoutMs = 10000;
    options.withoutDisplay = true;
    return testsupport::run(testsupport::binaryPath("rechnolo"), arguments, options);
}

TEST(CommandLineProgram, HelpAndVersionNeedNoDisplay) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--version")}, QStringList{QStringLiteral("-v")}}) {
        const testsupport::RunResult run = runWithoutDisplay(arguments);
        ASSERT_TRUE(run.finished) << arguments.join(' ').toStdString() << " did not end";
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output(), QStringLiteral("rechnolo ") + rechnolo::programVersion() + '\n' +
                                    testsupport::licenceLines);
        EXPECT_EQ(run.errors(), QString());
    }
    const testsupport::RunResult help = runWithoutDisplay({QStringLiteral("--help")});
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output().startsWith(QStringLiteral("Aufruf: rechnolo [Option]\n")))
        << help.output().toStdString();
    EXPECT_TRUE(help.output().contains(QStringLiteral("zeigt diese Hilfe")));
    EXPECT_EQ(help.errors(), QString());
}

// Every program of the package refuses a wrong line the same way, in German and with status 2,
// and nothing of Qt's own text reaches the user; the program is run without any display, so
// that a line Qt read itself would end in its abort. Help and version win over a wrong line.
TEST(CommandLinePrograms, WrongLinesAreRefusedInGermanWithStatusTwo) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString out = work.filePath(QStringLiteral("blatt.pdf"));
    const auto l = [](std::initializer_list<QString> arguments) { return QStringList(arguments); };
    const struct {
        const char* program;
        const char* row; // what kind of wrong line
        QStringList arguments;
        QString reason;
    } cases[] = {
        {"rechnolo", "unknown option", l({"--bunt"}), "unbekannte Option »--bunt«"},
        {"rechnolo", "missing value", l({"--blatt"}), "»--blatt« braucht einen Wert"},
        {"rechnolo", "missing value before an option", l({"--blatt", "--gezielt"}),
         "»--blatt« braucht einen Wert"},
        {"rechnolo", "value to a flag", l({"--loesungsweg=1"}), "»--loesungsweg« nimmt keinen Wert"},
        {"rechnolo", "value to a flag", l({"--gezielt=ja"}), "»--gezielt« nimmt keinen Wert"},
        {"rechnolo", "value to help", l({"--help=ja"}), "»--help« nimmt keinen Wert"},
        {"rechnolo", "=value of an unknown option", l({"--farbe=rot"}),
         "unbekannte Option »--farbe=rot«"},
        {"rechnolo", "repeated flag", l({"--loesungsweg", "--loesungsweg"}),
         "»--loesungsweg« ist doppelt angegeben"},
        {"rechnolo", "repeated value", l({"--blatt=A", "--blatt", "B"}),
         "»--blatt« ist doppelt angegeben"},
        {"rechnolo", "repeated Qt option", l({"-style", "fusion", "--style=fusion"}),
         "»-style« ist doppelt angegeben"},
        {"rechnolo", "stray argument", l({"heute"}), "unerwartetes Argument »heute«"},
        {"rechnolo", "wrong sheet code", l({"--blatt", "0000-0000-000"}),
         "»0000-0000-000« ist kein Code eines Rechenblatts: »0« kommt in keinem Code vor, "
         "Codes haben nur die Ziffern 2 bis 9 und die Buchstaben außer I, L und O."},
        {"rechnolo", "stray argument after Qt's", l({"-style", "fusion", "heute"}),
         "unerwartetes Argument »heute«"},
        {"rechnolo", "Qt option without value", l({"-platform"}), "»-platform« braucht einen Wert"},
        {"rechnolo", "Qt option without value", l({"-display"}), "»-display« braucht einen Wert"},
        {"rechnolo", "Qt option without value", l({"-style"}), "»-style« braucht einen Wert"},
        {"rechnolo", "Qt option without value", l({"-platform", "--gezielt"}),
         "»-platform« braucht einen Wert"},
        {"rechnolo-blatt", "unknown option", l({"--bunt"}), "unbekannte Option »--bunt«"},
        {"rechnolo-blatt", "Qt option", l({"-platform", "offscreen"}),
         "unbekannte Option »-platform«"},
        {"rechnolo-blatt", "missing value", l({"--box", "1", "--out"}),
         "»--out« braucht einen Wert"},
        {"rechnolo-blatt", "value to a flag", l({"--box", "1", "--out", out, "--loesungsweg=ja"}),
         "»--loesungsweg« nimmt keinen Wert"},
        {"rechnolo-blatt", "=value read as a value", l({"--box=7", "--out=" + out}),
         "--box muss none, 1, 2, 3 oder 4 sein, nicht »7«"},
        {"rechnolo-blatt", "repeated option", l({"--box", "1", "--box=2", "--out", out}),
         "»--box« ist doppelt angegeben"},
        {"rechnolo-blatt", "stray argument", l({"--box", "1", "--out", out, "mehr"}),
         "unerwartetes Argument »mehr«"},
        {"rechnolo-blatt", "required option missing", l({"--box", "1"}), "»--out« fehlt"},
        {"rechnolo-weg", "unknown option", l({"--bunt"}), "unbekannte Option »--bunt«"},
        {"rechnolo-weg", "missing value", l({"--term"}), "»--term« braucht einen Wert"},
        {"rechnolo-weg", "value to version", l({"--version=2"}), "»--version« nimmt keinen Wert"},
        {"rechnolo-weg", "=value read as a value", l({"--answer=5"}),
         "»--answer« gilt nur zusammen mit »--term«"},
        {"rechnolo-weg", "repeated option", l({"--term", "1", "--term", "2"}),
         "»--term« ist doppelt angegeben"},
        {"rechnolo-weg", "stray argument", l({"--term", "1", "zwei"}),
         "unerwartetes Argument »zwei«"},
        {"rechnolo-terms", "unknown option", l({"--bunt"}), "unbekannte Option »--bunt«"},
        {"rechnolo-terms", "missing value", l({"--box", "1", "--count", "3", "--seed"}),
         "»--seed« braucht einen Wert"},
        {"rechnolo-terms", "=value read as a value", l({"--box=1", "--count=2", "--seed=x"}),
         "--seed muss eine ganze Zahl von 0 bis 4294967295 sein, nicht »x«"},
        {"rechnolo-terms", "repeated option",
         l({"--box", "1", "--count", "1", "--count", "2", "--seed", "1"}),
         "»--count« ist doppelt angegeben"},
        {"rechnolo-terms", "stray argument", l({"--box", "1", "--count", "1", "--seed", "1", "x"}),
         "unerwartetes Argument »x«"},
    };
    testsupport::RunOptions options;
    options.timeoutMs = 10000;
    options.withoutDisplay = true;
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.program);
        const std::string shown =
            std::string(c.program) + " " + c.arguments.join(' ').toStdString() + " (" + c.row + ")";
        const testsupport::RunResult run =
            testsupport::run(testsupport::binaryPath(c.program), c.arguments, options);
        ASSERT_TRUE(run.finished) << shown << " did not end: a window opened";
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.errors().toStdString(),
                  (name + QStringLiteral(": ") + c.reason + QStringLiteral("\nHilfe gibt »") +
                   name + QStringLiteral(" --help«.\n"))
                      .toStdString())
            << shown;
        EXPECT_EQ(run.output().toStdString(), "") << shown;
        // --help and --version win over the same wrong line.
        for (const char* winner : {"--help", "-v"}) {
            const testsupport::RunResult answered = testsupport::run(
                testsupport::binaryPath(c.program),
                QStringList(c.arguments) << QString::fromLatin1(winner), options);
            EXPECT_EQ(answered.exitCode, 0) << shown << " " << winner;
            EXPECT_TRUE(answered.output().startsWith(winner[1] == 'v'
                                                         ? name + QLatin1Char(' ')
                                                         : QStringLiteral("Aufruf: ") + name))
                << shown << " " << winner << ": " << answered.output().toStdString();
            EXPECT_EQ(answered.errors().toStdString(), "") << shown << " " << winner;
        }
    }
    EXPECT_FALSE(QFile::exists(out));
}

// With no display at all, a right command line (Qt's options and --loesungsweg included) ends with
// status 1 and says so, instead of Qt aborting.
TEST(CommandLineProgram, StartWithoutAnyDisplaySaysSoAndEndsWithStatusOne) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("-style"), QStringLiteral("fusion")},
          QStringList{QStringLiteral("--loesungsweg")}}) {
        const testsupport::RunResult run = runWithoutDisplay(arguments);
        const std::string shown = arguments.join(' ').toStdString();
        ASSERT_TRUE(run.finished) << "'" << shown << "' did not end: a window opened";
        EXPECT_EQ(run.exitCode, 1) << shown;
        EXPECT_EQ(run.errors(), QStringLiteral("rechnolo: keine Anzeige gefunden, weder DISPLAY "
                                               "noch WAYLAND_DISPLAY ist gesetzt.\n"))
            << shown;
        EXPECT_EQ(run.output(), QString()) << shown;
    }
}


// A display that is gone, or one that refuses the connection, is answered as a start without
// any display: one German line that names it, status 1, and no abort of Qt's (which would end
// by a signal, with its English advice to reinstall). Both windowed programs answer alike.
TEST(CommandLineProgram, RefusedDisplaySaysSoAndEndsWithStatusOne) {
    // No X server listens on display 4177, neither on its socket nor on TCP port 10177.
    for (const char* program : {"rechnolo", "rechnolo-lehrkraft"}) {
        for (const char* display : {":4177", "127.0.0.1:4177"}) {
            SCOPED_TRACE(std::string(program) + " on " + display);
            testsupport::RunOptions options;
            options.timeoutMs = 10000;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
            options.environment = env;
            const testsupport::RunResult run =
                testsupport::run(testsupport::binaryPath(program), {}, options);
            ASSERT_TRUE(run.finished) << run.describe();
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.errors(),
                      QStringLiteral("%1: die Anzeige »%2« ist nicht erreichbar oder nimmt keine "
                                     "Verbindung an.\n")
                          .arg(QString::fromLatin1(program), QString::fromLatin1(display)));
            EXPECT_EQ(run.output(), QString());
        }
    }
}

} // namespace
