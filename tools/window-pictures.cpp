// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders both windows offscreen to PNG: the main window right after start and the completion
// window as laid out, the main window during a round, the worked solution open over it for
// the longest term a template makes, and a worksheet's box before its first task and with the
// result code after its last, as laid out and scaled as on a 1366 x 768 screen.
// Usage: window-pictures OUTDIR
#include "app/program.h"
#include "pupil/pupil.h"
#include "runtime/runtime.h"
#include "state/state.h"
#include "support/toolcommandline.h"
#include "tasks/sheetcode.h"
#include "ui/loesungsweg.h"
#include "ui/rows.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>

#include <memory>

namespace {

// The form's window as it shows, frame left out.
bool savePicture(const vcl::TForm& form, const QString& path) {
    return vcl::qt::window(form)->grab().save(path);
}

// A worksheet in a program of its own, as rechnolo --blatt starts it: the box that says which
// sheet is loaded, then after its ten tasks (three wrong) the result code, as laid out and at the
// factor that a 1366 x 768 screen under a desktop's panel and frame gives.
bool sheetPictures(vcl::TApplication& application, const QDir& out) {
    rechnolo::Einstellungen einstellungen;
    einstellungen.blatt = rechnolo::tasks::SheetCode{2, 10, 4711, 1};
    rechnolo::Program program(application, einstellungen);
    rechnolo::TForm1& form1 = program.form1();
    form1.Show();
    QApplication::processEvents();
    bool ok = savePicture(form1, out.filePath(QStringLiteral("main-window-blatt.png")));
    rechnolo::Pupil pupil(form1);
    bool played = pupil.press(form1.Start);
    for (int i = 0; i < 10; ++i)
        played = (i % 4 == 1 ? pupil.answerWrong() : pupil.answerRight()) && played;
    QApplication::processEvents();
    ok = played && savePicture(form1, out.filePath(QStringLiteral("main-window-ergebnis.png"))) &&
         ok;
    form1.setScale(0.874);
    QApplication::processEvents();
    ok =
        savePicture(form1, out.filePath(QStringLiteral("main-window-ergebnis-1366x768.png"))) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tools::ToolCommandLine line(
        QStringLiteral("window-pictures"), QStringLiteral("ORDNER"),
        QStringLiteral("Zeichnet beide Fenster als PNG in den ORDNER: das Hauptfenster nach dem\n"
                       "Start (main-window.png), das Abschlussfenster (completion-window.png) und\n"
                       "das Hauptfenster mitten in einer Runde (main-window-round.png), dazu ein\n"
                       "Rechenblatt vor der ersten Aufgabe und mit dem Ergebniscode.\n"));
    QDir out;
    int status = 0;
    if (!tools::readOutputFolder(line, tools::ToolCommandLine::argumentsOf(argc, argv), out, status))
        return status;
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, argv);
    // One program for the round, ended before the worksheet's own begins.
    auto program = std::make_unique<rechnolo::Program>(application);

    rechnolo::TForm1& form1 = program->form1();
    rechnolo::TForm2& form2 = program->form2();

    form1.Show();
    QApplication::processEvents();
    form2.Show();
    QApplication::processEvents();

    bool ok = savePicture(form1, out.filePath(QStringLiteral("main-window.png")));
    ok = savePicture(form2, out.filePath(QStringLiteral("completion-window.png"))) && ok;

    // A round in play, the same every time: a wrong answer shows the value, three right ones
    // earn a smiley, and row 5 is open.
    form2.Hide();
    runtime::RandSeed(2026);
    rechnolo::Pupil pupil(form1);
    bool played = pupil.start(2);
    for (const char* answer : {"?", "", "", ""})
        played = (*answer ? pupil.answer(answer) : pupil.answerRight()) && played;
    QApplication::processEvents();
    ok = played && savePicture(form1, out.filePath(QStringLiteral("main-window-round.png"))) && ok;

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
        while (rechnolo::zeilennr < task.row && pupil.answerRight()) {
        }
        vcl::TLabel& aufgabe = *form1.aufgabe[task.row];
        aufgabe.setFont([&] {
            vcl::TFont font = aufgabe.font();
            font.size = 23;
            return font;
        }());
        aufgabe.setCaption(task.term);
        rechnolo::shrinkToEndBefore(aufgabe, rechnolo::termRightLimit);
        rechnolo::ergebnis = task.value;
        form1.zeilen[task.row] = rechnolo::Zeile(rechnolo::tasks::Term{task.term, task.value});
        played = rechnolo::zeilennr == task.row && pupil.answer("100") && played;
        form1.finde<rechnolo::LoesungswegHelfer>()->zeigen(task.row, true);
        QApplication::processEvents();
        ok = played && savePicture(form1, out.filePath(QString::fromUtf8(task.file))) && ok;
    }
    program.reset();
    ok = sheetPictures(application, out) && ok;
    if (!ok) {
        line.complain(QStringLiteral("kann die Bilder nicht in %1 schreiben").arg(out.path()));
        return 1;
    }
    return 0;
}
