// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads a class's result codes and tells the teacher which wrong rules the class makes.
//   rechnolo-klasse --blatt CODE [--out UEBERSICHT.pdf] [--csv DATEI.csv] [--ohne-namen] [DATEI…]
// The codes come from the files or from standard input, as any text (typed codes, or a table
// copied from the learning platform with names beside them); the overview goes to standard
// output, and with --out as an A4 PDF, with --csv the grid as a table. Nothing else is written.
#include "sheet/uebersicht.h"
#include "support/pdftool.h"
#include "support/toolcommandline.h"
#include "tasks/klasse.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>

#include <cstdio>

namespace {

// More than any class's codes; a larger input is read up to here and said so.
constexpr qint64 largestInput = 16 * 1024 * 1024;

// Reads a file or standard input (path empty) as text: UTF-8, or Latin-1 where that fails, as
// a spreadsheet of an older system may write. False with `why` when it cannot be read.
bool readInput(const QString& path, QString& text, bool& cut, QString& why) {
    QFile file;
    bool opened = false;
    if (path.isEmpty()) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        if (QFileInfo(path).isDir()) {
            why = QStringLiteral("ist ein Ordner");
            return false;
        }
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        why = file.errorString();
        return false;
    }
    // A pipe hands its text over in parts, each read returning what has come: read on to the end.
    QByteArray bytes;
    while (bytes.size() <= largestInput) {
        const QByteArray part = file.read(largestInput + 1 - bytes.size());
        if (part.isEmpty()) break;
        bytes += part;
    }
    cut = bytes.size() > largestInput;
    const QByteArray used = cut ? bytes.left(largestInput) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8(used);
    if (utf8.hasError()) text = QString::fromLatin1(used);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("rechnolo-klasse"),
        QStringLiteral("--blatt CODE [--out UEBERSICHT.pdf] [--csv DATEI.csv] [--ohne-namen] "
                       "[DATEI…]"),
        QStringLiteral(
            "Liest die Ergebniscodes einer Klasse und zeigt, welche falschen Regeln die\n"
            "Klasse anwendet: wer welche Regel wahrscheinlich oder möglicherweise hat, was\n"
            "als Nächstes dran ist, und ein Raster der Schüler und Aufgaben. Die Codes stehen\n"
            "in den Dateien oder kommen von der Standardeingabe: getippt, einer je Zeile,\n"
            "oder als Tabelle aus der Lernplattform mit den Namen daneben. Der Ergebniscode\n"
            "dient der Rückmeldung, nicht der Note: ein offenes Programm kann nicht\n"
            "verhindern, dass jemand einen Code erfindet.\n"));
    const auto blatt = line.addOption(
        QStringLiteral("blatt"), QStringLiteral("CODE"),
        QStringLiteral("der Code eines Blatts des Klassensatzes (irgendeiner Variante)"), true);
    const auto out = line.addOption(QStringLiteral("out"), QStringLiteral("UEBERSICHT.pdf"),
                                    QStringLiteral("schreibt die Übersicht als A4-PDF"));
    const auto csv = line.addOption(
        QStringLiteral("csv"), QStringLiteral("DATEI.csv"),
        QStringLiteral("schreibt das Raster für eine Tabellenkalkulation (UTF-8, Semikolon)"));
    const auto ohneNamen = line.addOption(
        QStringLiteral("ohne-namen"), QString(),
        QStringLiteral("zeigt Varianten statt Namen, etwa für den Beamer"));
    const auto ganzeKlasse = line.addOption(
        QStringLiteral("ganze-klasse"), QStringLiteral("PROZENT"),
        QStringLiteral("mit der ganzen Klasse, wenn die Regel bei so vielen Prozent\n"
                       "der Schüler wahrscheinlich ist (sonst 30)"));
    const auto gruppe = line.addOption(
        QStringLiteral("gruppe"), QStringLiteral("N"),
        QStringLiteral("eine kleine Gruppe ab N Schülern mit der Regel (sonst 2)"));
    const auto varianten = line.addOption(
        QStringLiteral("varianten"), QStringLiteral("N"),
        QStringLiteral("der Satz hat N Blätter (1 bis 40); sonst so viele, wie die höchste\n"
                       "abgegebene Variante zeigt"));
    line.expectArguments(0, 1000);
    line.setHelpEnd(QStringLiteral(
        "Ein Ergebniscode hat 8, 12, 16 oder mehr Zeichen in Vierergruppen, z. B.\n"
        "»7K3P-QQ2A-B9XZ«; Groß- und Kleinschreibung, Leerzeichen und Bindestriche\n"
        "zählen nicht. Mehr in »man rechnolo-klasse«.\n"));
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;

    using namespace rechnolo;
    const tasks::CodeReading code = tasks::readCode(line.value(blatt).toStdString());
    if (!code.code) return line.refuse(QString::fromStdString(code.problem));

    // A whole number from `low` to `high` for the option, or the line refused.
    const auto number = [&](cli::Option option, int low, int high, int& value) {
        bool ok = false;
        const QString text = line.value(option);
        value = text.toInt(&ok);
        if (ok && value >= low && value <= high) return true;
        line.refuse(QStringLiteral("%1 muss eine ganze Zahl von %2 bis %3 sein, nicht »%4«")
                        .arg(line.shown(option))
                        .arg(low)
                        .arg(high)
                        .arg(text));
        return false;
    };
    tasks::klasse::Einstellungen settings;
    int value = 0;
    if (line.isSet(ganzeKlasse)) {
        if (!number(ganzeKlasse, 1, 100, value)) return 2;
        settings.schwellen.ganzeKlasse = value / 100.0;
    }
    if (line.isSet(gruppe)) {
        if (!number(gruppe, 2, 1000, value)) return 2;
        settings.schwellen.kleineGruppe = value;
    }
    if (line.isSet(varianten)) {
        if (!number(varianten, 1, tasks::maxVariants, value)) return 2;
        settings.varianten = value;
    }
    for (const auto& option : {out, csv})
        if (line.isSet(option) && line.value(option).isEmpty())
            return line.refuse(QStringLiteral("%1 braucht einen Dateinamen").arg(line.shown(option)));
    if (line.isSet(out) && line.isSet(csv) &&
        QFileInfo(line.value(out)).absoluteFilePath() == QFileInfo(line.value(csv)).absoluteFilePath())
        return line.refuse(QStringLiteral("--out und --csv nennen dieselbe Datei »%1«")
                               .arg(line.value(out)));

    QStringList files = line.arguments();
    if (files.isEmpty()) files << QString();
    QString text;
    for (const QString& path : files) {
        QString part;
        bool cut = false;
        QString why;
        if (!readInput(path, part, cut, why)) {
            line.complain(QStringLiteral("kann %1 nicht lesen: %2").arg(path, why));
            return 1;
        }
        if (cut)
            line.complain(QStringLiteral("%1 ist größer als 16 MB; gelesen ist nur der Anfang")
                              .arg(path.isEmpty() ? QStringLiteral("die Eingabe") : path));
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
        text += part;
    }

    const tasks::klasse::Uebersicht overview =
        tasks::klasse::auswerten(*code.code, text.toStdString(), settings);
    const bool hide = line.isSet(ohneNamen);
    cli::print(stdout, QString::fromStdString(tasks::klasse::alsText(overview, hide)));

    const auto cannotWrite = [&](const QString& name, const QString& why) {
        line.complain(QStringLiteral("kann %1 nicht schreiben%2")
                          .arg(name, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return 2;
    };
    // The files appear under their names only when complete.
    if (line.isSet(csv)) {
        QSaveFile file(line.value(csv));
        if (!file.open(QIODevice::WriteOnly)) return cannotWrite(line.value(csv), file.errorString());
        file.write(QByteArray::fromStdString(tasks::klasse::alsCsv(overview, hide)));
        if (!file.commit()) return cannotWrite(line.value(csv), file.errorString());
    }
    if (line.isSet(out)) {
        QSaveFile file(line.value(out));
        if (!file.open(QIODevice::WriteOnly)) return cannotWrite(line.value(out), file.errorString());
        const tools::PdfPainting painting(line, argv);
        if (!sheet::writeUebersichtPdf(file, overview, hide)) {
            file.cancelWriting();
            return cannotWrite(line.value(out), QString());
        }
        if (!file.commit()) return cannotWrite(line.value(out), file.errorString());
    }
    if (overview.gefunden == 0) {
        line.complain(QStringLiteral("in der Eingabe steht kein Ergebniscode"));
        return 1;
    }
    return 0;
}
