// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes worksheets for a class to print: A4 pages in German with generated tasks and room for
// the answers, then the answer keys.
//   rechnolo-blatt --box none|1|2|3|4 [--count N] [--seed S] [--varianten N] [--loesungsweg]
//                  [--doppelseitig] [--loesungen DATEI.pdf] --out DATEI.pdf
//   rechnolo-blatt --code CODE [--loesungsweg] [--doppelseitig] [--loesungen DATEI.pdf]
//                  --out DATEI.pdf
// N is 1..200 (20 unless given) and S defaults to the clock; the sheet shows it as "Startwert",
// and each sheet its code (tasks/sheetcode.h). --varianten writes a different sheet for each of
// N pupils (1..40), then their keys; --code writes one variant of such a set again. The tasks of
// a one-variant sheet are exactly the ones rechnolo-terms prints for the same box, count and
// seed. Bad arguments or an output file that cannot be written give a message on stderr and
// status 2, and leave no file behind.
#include "sheet/worksheet.h"
#include "support/pdftool.h"
#include "support/toolcommandline.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int maxCount = 200;

} // namespace

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("rechnolo-blatt"),
        QStringLiteral("--box none|1|2|3|4 [--count N] [--seed S] [--varianten N] "
                       "[--loesungsweg]\n"
                       "                      [--doppelseitig] [--loesungen DATEI.pdf] "
                       "--out DATEI.pdf\n"
                       "       rechnolo-blatt --code CODE [--loesungsweg] [--doppelseitig]\n"
                       "                      [--loesungen DATEI.pdf] --out DATEI.pdf"),
        QStringLiteral(
            "Schreibt Rechenblätter für eine Klasse als PDF: A4-Seiten mit Aufgaben und\n"
            "Platz für die Antworten, danach ab einer neuen Seite die Lösungen. Jedes Blatt\n"
            "trägt seinen Code; mit ihm schreibt --code das Blatt wieder, und »rechnolo\n"
            "--blatt CODE« stellt seine Aufgaben im Fenster.\n"));
    const auto box = tools::addBoxOption(line, false);
    const auto count =
        line.addOption(QStringLiteral("count"), QStringLiteral("N"),
                       QStringLiteral("Aufgaben auf dem Blatt, 1 bis 200 (sonst 20)"));
    const auto seed = line.addOption(
        QStringLiteral("seed"), QStringLiteral("S"),
        QStringLiteral("der Startwert, unten auf jeder Seite gedruckt (sonst aus der Uhr)"));
    const auto variants = line.addOption(
        QStringLiteral("varianten"), QStringLiteral("N"),
        QStringLiteral("N verschiedene Blätter (1 bis 40), je mit Buchstabe und Code,\n"
                       "danach ihre Lösungen in derselben Reihenfolge"));
    const auto code = line.addOption(
        QStringLiteral("code"), QStringLiteral("CODE"),
        QStringLiteral("schreibt das Blatt mit diesem Code wieder, mit seinen Lösungen;\n"
                       "nicht zusammen mit --box, --count, --seed oder --varianten"));
    const auto workedSolutions = line.addOption(
        QStringLiteral("loesungsweg"), QString(),
        QStringLiteral("die Lösungen zeigen unter jedem Wert den Lösungsweg der Aufgabe"));
    const auto doubleSided = line.addOption(
        QStringLiteral("doppelseitig"), QString(),
        QStringLiteral("leere Rückseiten, wo nötig: jedes Blatt und die Lösungen beginnen\n"
                       "auf einer ungeraden Seite"));
    const auto keys = line.addOption(
        QStringLiteral("loesungen"), QStringLiteral("DATEI.pdf"),
        QStringLiteral("schreibt die Lösungen in diese Datei statt hinter die Blätter"));
    const auto out = line.addOption(QStringLiteral("out"), QStringLiteral("DATEI.pdf"),
                                    QStringLiteral("die PDF-Datei, die geschrieben wird"), true);
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;

    using namespace rechnolo;
    sheet::Worksheet worksheet;
    if (line.isSet(code)) {
        for (const auto& other : {box, count, seed, variants})
            if (line.isSet(other))
                return line.refuse(QStringLiteral("--code steht für sich, »%1« geht nicht dazu")
                                       .arg(line.shown(other)));
        const tasks::CodeReading reading = tasks::readCode(line.value(code).toStdString());
        if (!reading.code) return line.refuse(QString::fromStdString(reading.problem));
        worksheet = sheet::oneVariant(*reading.code);
        worksheet.workedSolutions = line.isSet(workedSolutions);
        worksheet.doubleSided = line.isSet(doubleSided);
    } else {
        if (!line.isSet(box)) return line.refuse(QStringLiteral("»--box« fehlt"));
        std::array<bool, 4> boxes{};
        if (!tools::readBox(line, box, boxes)) return 2;
        const int boxNumber =
            static_cast<int>(std::find(boxes.begin(), boxes.end(), true) - boxes.begin() + 1) % 5;
        sheet::Choices choices;
        choices.box = boxNumber;
        if (line.isSet(count)) {
            const QString text = line.value(count);
            bool ok = false;
            choices.count = text.toInt(&ok);
            if (!ok || choices.count < 1 || choices.count > maxCount ||
                text != QString::number(choices.count))
                return line.refuse(
                    QStringLiteral("--count muss eine ganze Zahl von 1 bis 200 sein, nicht »%1«")
                        .arg(text));
        }
        choices.seed = sheet::clockSeed();
        if (line.isSet(seed)) {
            bool ok = false;
            choices.seed = line.value(seed).toUInt(&ok);
            if (!ok)
                return line.refuse(QStringLiteral(
                                       "--seed muss eine ganze Zahl von 0 bis 4294967295 sein, "
                                       "nicht »%1«")
                                       .arg(line.value(seed)));
        }
        if (line.isSet(variants)) {
            const QString text = line.value(variants);
            bool ok = false;
            const int n = text.toInt(&ok);
            if (!ok || n < 1 || n > tasks::maxVariants || text != QString::number(n))
                return line.refuse(
                    QStringLiteral("--varianten muss eine ganze Zahl von 1 bis 40 sein, nicht »%1«")
                        .arg(text));
            choices.variants = n;
        }
        choices.workedSolutions = line.isSet(workedSolutions);
        choices.doubleSided = line.isSet(doubleSided);
        worksheet = sheet::worksheetFor(choices);
    }

    const QString path = line.value(out);
    if (path.isEmpty()) return line.refuse(QStringLiteral("--out braucht einen Dateinamen"));
    const QString keyPath = line.value(keys);
    if (line.isSet(keys)) {
        if (keyPath.isEmpty())
            return line.refuse(QStringLiteral("--loesungen braucht einen Dateinamen"));
        if (QFileInfo(keyPath).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            return line.refuse(
                QStringLiteral("--loesungen und --out nennen dieselbe Datei »%1«").arg(path));
    }

    // The files appear under their names only when complete; a failed run leaves nothing behind.
    QSaveFile file(path);
    QSaveFile keyFile(keyPath);
    const auto cannotWrite = [&](const QString& name, const QString& why) {
        line.complain(QStringLiteral("kann %1 nicht schreiben%2")
                          .arg(name, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return 2;
    };
    if (!file.open(QIODevice::WriteOnly)) return cannotWrite(path, file.errorString());
    if (line.isSet(keys) && !keyFile.open(QIODevice::WriteOnly))
        return cannotWrite(keyPath, keyFile.errorString());

    const tools::PdfPainting painting(line, argv);

    const bool written = line.isSet(keys) ? sheet::writePdf(file, keyFile, worksheet)
                                          : sheet::writePdf(file, worksheet);
    if (!written) {
        file.cancelWriting();
        if (line.isSet(keys)) keyFile.cancelWriting();
        return cannotWrite(path, QString());
    }
    if (line.isSet(keys) && !keyFile.commit()) {
        file.cancelWriting();
        return cannotWrite(keyPath, keyFile.errorString());
    }
    if (!file.commit()) {
        // Keys without their sheets are not what was asked for.
        if (line.isSet(keys)) QFile::remove(keyPath);
        return cannotWrite(path, file.errorString());
    }
    return 0;
}
