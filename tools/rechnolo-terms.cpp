// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints generated tasks for checking the task generator outside the window:
//   rechnolo-terms --box none|1|2|3|4 --count N --seed S
// Each line is the term text as a row shows it (UTF-8), a tab and the term's value. The tasks are
// those of the worksheet for that box and seed (variant A, tasks/sheetcode.h), and the rows the
// program shows with that box ticked after runtime::RandSeed(S).
#include "runtime/runtime.h"
#include "support/toolcommandline.h"
#include "tasks/terms.h"

#include <QString>

#include <array>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("rechnolo-terms"), QStringLiteral("--box none|1|2|3|4 --count N --seed S"),
        QStringLiteral(
            "Schreibt N Aufgaben, wie Rechnolo sie mit diesem Kästchen stellt: je Zeile\n"
            "den Term (UTF-8), einen Tabulator und seinen Wert.\n"));
    const auto box = tools::addBoxOption(line);
    const auto count =
        line.addOption(QStringLiteral("count"), QStringLiteral("N"),
                       QStringLiteral("wie viele Aufgaben, eine ganze Zahl ab 0"), true);
    const auto seed = line.addOption(QStringLiteral("seed"), QStringLiteral("S"),
                                     QStringLiteral("der Startwert des Zufallsgenerators"), true);
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;

    std::array<bool, 4> boxes{};
    if (!tools::readBox(line, box, boxes)) return 2;
    bool ok = false;
    const qint64 tasks = line.value(count).toLongLong(&ok);
    if (!ok || tasks < 0)
        return line.refuse(QStringLiteral("--count muss eine ganze Zahl ab 0 sein, nicht »%1«")
                               .arg(line.value(count)));
    const std::uint32_t start = line.value(seed).toUInt(&ok);
    if (!ok)
        return line.refuse(
            QStringLiteral("--seed muss eine ganze Zahl von 0 bis 4294967295 sein, nicht »%1«")
                .arg(line.value(seed)));

    using namespace rechnolo::tasks;
    // Variant A's first draw is never a repeat, so it is this generator's plain sequence.
    runtime::Generator random(start);
    for (qint64 i = 0; i < tasks; ++i) {
        const Term term = nextTask(boxes, random);
        const std::string text = term.text + '\t' + std::to_string(term.value) + '\n';
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
