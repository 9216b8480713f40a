// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders both windows offscreen to PNG: the main window right after start and the completion
// window as laid out, the main window during a round, and the worked solution open over it for
// the longest term a template makes. Usage: window-pictures OUTDIR
#include "app/program.h"
#include "app/state.h"
#include "ui/rows.h"
#include "vcl/runtime.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication application(argc, argv);
    rechnolo::Program program(application);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    rechnolo::TForm1& form1 = program.form1();
    rechnolo::TForm2& form2 = program.form2();

    form1.Show();
    QApplication::processEvents();
    form2.Show();
    QApplication::processEvents();

    bool ok = form1.grab().save(out.filePath(QStringLiteral("main-window.png")));
    ok = form2.grab().save(out.filePath(QStringLiteral("completion-window.png"))) && ok;

    // A round in play, the same every time: a wrong answer shows the value, three right ones
    // earn a smiley, and row 5 is open.
    form2.Hide();
    vcl::RandSeed(2026);
    form1.CheckBox2->setChecked(true);
    form1.StartClick();
    for (const char* answer : {"?", "", "", ""}) {
        const QString text =
            *answer ? QString::fromLatin1(answer) : vcl::IntToStr(rechnolo::ergebnis);
        form1.eingabe[rechnolo::zeilennr]->setText(text);
        form1.fertigClick();
    }
    QApplication::processEvents();
    ok = form1.grab().save(out.filePath(QStringLiteral("main-window-round.png"))) && ok;

    // The worked solution at its largest: templates 14 and 16 with every signed operand
    // negative and as long as its range allows, answered so that two hints apply. The open row
    // is written in place of the generator's, as zeile shows it; once with the solution under
    // the open row and once, on row 9, over it.
    const struct {
        int row;
        const char* term;
        int value;
        const char* file;
    } longest[] = {
        {5, "-10 - (-10) · (-5 - (-5)) - (-10) - (-10) · (-10)", -100,
         "main-window-loesungsweg.png"},
        {9, "-10 - (-5 - (-5)) · (-10) - (-10) - (-10) · (-10)", -100,
         "main-window-loesungsweg-zeile9.png"},
    };
    for (const auto& task : longest) {
        while (rechnolo::zeilennr < task.row) {
            form1.eingabe[rechnolo::zeilennr]->setText(vcl::IntToStr(rechnolo::ergebnis));
            form1.fertigClick();
        }
        vcl::TLabel& aufgabe = *form1.aufgabe[task.row];
        aufgabe.setFont([&] {
            vcl::TFont font = aufgabe.font();
            font.size = 23;
            return font;
        }());
        aufgabe.setCaption(QString::fromUtf8(task.term));
        rechnolo::shrinkToEndBefore(aufgabe, rechnolo::termRightLimit);
        rechnolo::ergebnis = task.value;
        form1.eingabe[task.row]->setText(QStringLiteral("100"));
        form1.fertigClick();
        form1.loesungswegZeigen(task.row, true);
        QApplication::processEvents();
        ok = form1.grab().save(out.filePath(QString::fromUtf8(task.file))) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
