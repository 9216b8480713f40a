// Renders both windows offscreen to PNG: the main window right after start and the completion
// window as laid out, and the main window during a round. Usage: window-pictures OUTDIR
#include "app/program.h"
#include "pupil/pupil.h"
#include "runtime/runtime.h"
#include "support/toolcommandline.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication application(argc, argv);
    tools::ToolCommandLine line(
        QStringLiteral("window-pictures"), QStringLiteral("ORDNER"),
        QStringLiteral("Zeichnet beide Fenster als PNG in den ORDNER: das Hauptfenster nach dem\n"
                       "Start (main-window.png), das Abschlussfenster (completion-window.png) und\n"
                       "das Hauptfenster mitten in einer Runde (main-window-round.png).\n"));
    QDir out;
    int status = 0;
    if (!tools::readOutputFolder(line, QCoreApplication::arguments(), out, status)) return status;
    rechnolo::Program program(application);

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
    runtime::RandSeed(2026);
    rechnolo::Pupil pupil(form1);
    bool played = pupil.start(2);
    for (const char* answer : {"?", "", "", ""})
        played =
            (*answer ? pupil.answer(QString::fromLatin1(answer)) : pupil.answerRight()) && played;
    QApplication::processEvents();
    ok = played && form1.grab().save(out.filePath(QStringLiteral("main-window-round.png"))) && ok;
    if (!ok) {
        line.complain(QStringLiteral("kann die Bilder nicht in %1 schreiben").arg(out.path()));
        return 1;
    }
    return 0;
}
