// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts "Rechnolo für Lehrkräfte": reads the command line, then opens the teacher's window.
#include "cli/commandline.h"
#include "lehrkraft/fenster.h"
#include "qtstart/qtstart.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>

int main(int argc, char** argv) {
    // The line is read before Qt starts: help and version need no display, and a wrong line is
    // refused in German before Qt could answer it in English.
    cli::CommandLine line(
        QStringLiteral("rechnolo-lehrkraft"), QStringLiteral("[Option]"),
        QStringLiteral(
            "Rechnolo für Lehrkräfte: Rechenblätter für die Klasse ansehen, als PDF speichern\n"
            "und drucken, und die Ergebniscodes der Klasse zu einer Übersicht auswerten.\n"
            "Ohne --help oder --version öffnet es sein Fenster.\n"));
    cli::addQtOptions(line);
    line.setHelpEnd(
        QStringLiteral("Dazu gelten die Optionen von Qt, etwa -platform xcb oder -display :0.\n"));
    int status = 0;
    if (!line.read(cli::CommandLine::argumentsOf(argc, argv), status)) return status;
    if (!cli::displayGiven(line.qtArguments())) {
        cli::print(stderr, QStringLiteral("rechnolo-lehrkraft: keine Anzeige gefunden, weder "
                                          "DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n"));
        return 1;
    }

    cli::QtArgv qt(argv[0], line.qtArguments());
    std::optional<QApplication> application;
    {
        cli::DisplayConnection connecting(QStringLiteral("rechnolo-lehrkraft"),
                                          line.qtArguments());
        runtime::QtStart quietly;
        application.emplace(qt.argc(), qt.argv());
    }
    QCoreApplication::setApplicationName(QStringLiteral(RECHNOLO_LEHRKRAFT_ID));
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(lehrkraft::titel));
    QGuiApplication::setDesktopFileName(QStringLiteral(RECHNOLO_LEHRKRAFT_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(RECHNOLO_APP_ID)));

    // Qt's own dialogs (print, files, questions) in German, from Debian's Qt translations.
    QTranslator qtTexte;
    if (qtTexte.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexte);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    lehrkraft::Fenster fenster;
    fenster.show();
    return application->exec();
}
