// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: help and version, Qt's own options left to Qt, and every other option or
// argument refused with a message and status 2 before any window exists. First the reading
// of argument lists, then the real program run with them.
#include "app/commandline.h"
#include "app/identity.h"

#include "qt_printers.h"
#include "run.h"

#include "test_support.h"

#include <gtest/gtest.h>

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
        // an h and are still unknown, not version or help.
        {{"-reverse"}, Action::Fail, "unbekannte Option »-reverse«"},
        {{"-stylesheet", "x.qss"}, Action::Fail, "unbekannte Option »-stylesheet«"},
        {{"--bogus"}, Action::Fail, "unbekannte Option »--bogus«"},
        {{"-x=3"}, Action::Fail, "unbekannte Option »-x=3«"},
        {{"stray"}, Action::Fail, "unerwartetes Argument »stray«"},
        {{"--", "--help"}, Action::Fail, "unerwartetes Argument »--help«"},
        {{"--help"}, Action::ShowHelp, "--blatt CODE    stellt zuerst die Aufgaben"},
        {{"--blatt", "2222-8M3E-HT8"}, Action::Run, "", false, "2222-8M3E-HT8"},
        {{"--blatt=2222-8m3e-ht8", "--loesungsweg"}, Action::Run, "", true, "2222-8m3e-ht8"},
        {{"--blatt", "2222-8M3E-H8T"}, Action::Fail, "»2222-8M3E-H8T« ist kein Code eines "
                                                       "Rechenblatts: das Prüfzeichen passt nicht"},
        {{"--blatt", "2222-8M3E-HT"}, Action::Fail, "ein Code hat 11 Zeichen, dieser hat 10"},
        {{"--blatt"}, Action::Fail, "»--blatt« braucht einen Code"},
        {{"--blatt", "2222-8M3E-HT8", "--blatt", "2222-8M3E-HT8"}, Action::Fail,
         "»--blatt« ist doppelt angegeben"},
    };
    for (const Case& c : cases) {
        const QStringList arguments = line(c.arguments);
        const CommandLine read = readCommandLine(arguments);
        const std::string shown = arguments.mid(1).join(' ').toStdString();
        EXPECT_EQ(read.action, c.action) << shown;
        EXPECT_EQ(read.loesungsweg, c.loesungsweg) << shown;
        EXPECT_EQ(read.blatt, QString::fromUtf8(c.blatt)) << shown;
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
    EXPECT_EQ(readCommandLine(line({"--version"})).text,
              QStringLiteral("rechnolo ") + rechnolo::programVersion() + QLatin1Char('\n') +
                  testsupport::licenceLines);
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

// The wrong line is refused after Qt took its options: -platform offscreen and -reverse reach
// Qt, and only the rest is named in the message. Without any display the line is read all the
// same, and the wrong option is named rather than the missing display.
TEST(CommandLineProgram, WrongOptionOrArgumentEndsWithStatusTwoAndAMessage) {
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{QStringLiteral("--bogus")}, QStringLiteral("rechnolo: unbekannte Option »--bogus«\n")},
        {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("stray")},
         QStringLiteral("rechnolo: unerwartetes Argument »stray«\n")},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")},
         QStringLiteral("rechnolo: unbekannte Option »--bogus«\n")},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
          QStringLiteral("stray")},
         QStringLiteral("rechnolo: unerwartetes Argument »stray«\n")},
        // A wrong sheet code is refused before any window opens, with or without a display.
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--blatt"),
          QStringLiteral("0000-0000-000")},
         QStringLiteral("rechnolo: »0000-0000-000« ist kein Code eines Rechenblatts: »0« kommt "
                        "in keinem Code vor")},
        {{QStringLiteral("--blatt"), QStringLiteral("2222-8M3E-HUU")},
         QStringLiteral("rechnolo: »2222-8M3E-HUU« ist kein Code eines Rechenblatts: das "
                        "Prüfzeichen passt nicht, ein Zeichen ist vertippt oder zwei sind "
                        "vertauscht.\n")},
    };
    for (const auto& c : cases) {
        const testsupport::RunResult run = runWithoutDisplay(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(run.finished) << shown << " did not end: a window opened";
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.errors().contains(c.message))
            << shown << ": " << run.errors().toStdString();
        EXPECT_FALSE(run.errors().contains(QStringLiteral("platform"))) << shown;
        EXPECT_FALSE(run.errors().contains(QStringLiteral("Anzeige"))) << shown;
        EXPECT_EQ(run.output(), QString()) << shown;
    }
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

} // namespace
