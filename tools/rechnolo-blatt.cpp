// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a worksheet for a class to print: A4 pages in German with generated tasks and room for
// the answers, then, from a new page, the answer key.
//   rechnolo-blatt --box none|1|2|3|4 [--count N] [--seed S] [--loesungsweg] --out FILE.pdf
// N is 1..200 (20 unless given) and S defaults to the clock; the sheet shows it as "Startwert".
// With --loesungsweg the answer key shows each task's worked solution under its value. The
// tasks are exactly the ones rechnolo-terms prints for the same box, count and seed, in the same
// order and written as a task row shows them. Bad arguments or an output file that cannot be
// written give a message on stderr and status 2, and leave no file behind.
#include "runtime/qtstart.h"
#include "sheet/worksheet.h"
#include "support/toolcommandline.h"

#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace {

constexpr int defaultCount = 20;
constexpr int maxCount = 200;

std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

} // namespace

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("rechnolo-blatt"),
        QStringLiteral("--box none|1|2|3|4 [--count N] [--seed S] [--loesungsweg] --out DATEI.pdf"),
        QStringLiteral(
            "Schreibt ein Rechenblatt für eine Klasse als PDF: A4-Seiten mit Aufgaben und\n"
            "Platz für die Antworten, danach ab einer neuen Seite die Lösungen.\n"));
    const auto box = tools::addBoxOption(line);
    const auto count =
        line.addOption(QStringLiteral("count"), QStringLiteral("N"),
                       QStringLiteral("Aufgaben auf dem Blatt, 1 bis 200 (sonst 20)"));
    const auto seed = line.addOption(
        QStringLiteral("seed"), QStringLiteral("S"),
        QStringLiteral("der Startwert, unten auf jeder Seite gedruckt (sonst aus der Uhr)"));
    const auto workedSolutions = line.addOption(
        QStringLiteral("loesungsweg"), QString(),
        QStringLiteral("die Lösungen zeigen unter jedem Wert den Lösungsweg der Aufgabe"));
    const auto out = line.addOption(QStringLiteral("out"), QStringLiteral("DATEI.pdf"),
                                    QStringLiteral("die PDF-Datei, die geschrieben wird"), true);
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;

    std::array<bool, 4> boxes{};
    if (!tools::readBox(line, box, boxes)) return 2;
    int taskCount = defaultCount;
    if (line.isSet(count)) {
        const QString text = line.value(count);
        bool ok = false;
        taskCount = text.toInt(&ok);
        if (!ok || taskCount < 1 || taskCount > maxCount || text != QString::number(taskCount))
            return line.refuse(
                QStringLiteral("--count muss eine ganze Zahl von 1 bis 200 sein, nicht »%1«")
                    .arg(text));
    }
    std::uint32_t startValue = clockSeed();
    if (line.isSet(seed)) {
        bool ok = false;
        startValue = line.value(seed).toUInt(&ok);
        if (!ok)
            return line.refuse(
                QStringLiteral("--seed muss eine ganze Zahl von 0 bis 4294967295 sein, nicht »%1«")
                    .arg(line.value(seed)));
    }
    const QString path = line.value(out);
    if (path.isEmpty()) return line.refuse(QStringLiteral("--out braucht einen Dateinamen"));

    // The sheet appears under its name only when complete; a failed run leaves nothing behind.
    QSaveFile file(path);
    const auto cannotWrite = [&](const QString& why) {
        line.complain(QStringLiteral("kann %1 nicht schreiben%2")
                          .arg(path, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return 2;
    };
    if (!file.open(QIODevice::WriteOnly)) return cannotWrite(file.errorString());

    // Fonts need a GUI application, but the sheet is never shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    std::optional<QGuiApplication> app;
    {
        runtime::QtStart quietly;
        app.emplace(qtArgc, argv);
    }

    using namespace rechnolo::sheet;
    const QString wanted = QString::fromLatin1(fontFamily);
    const QString found = QFontInfo(QFont(wanted)).family();
    if (found != wanted)
        line.complain(QStringLiteral("Schrift %1 nicht gefunden (Paket fonts-liberation2), nehme %2")
                          .arg(wanted, found));

    Worksheet sheet;
    sheet.difficulty = difficultyText(boxes);
    sheet.seed = startValue;
    sheet.tasks = drawTasks(boxes, startValue, taskCount);
    sheet.workedSolutions = line.isSet(workedSolutions);
    if (!writePdf(file, sheet)) {
        file.cancelWriting();
        return cannotWrite(QString());
    }
    if (!file.commit()) return cannotWrite(file.errorString());
    return 0;
}
