// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How well the likely mistakes tell the wrong rules apart, over generated terms of each box:
// for every wrong rule, the answer a pupil holding it gives is diagnosed, and the tool counts
// how often that answer is wrong at all (the rule changes the value), how often the rule is
// named for it, and how often two or more rules tie on it. Prints a Markdown table.
//   weg-statistik [TERMS_PER_BOX]        (100000 unless given; seed 20261217)
#include "runtime/runtime.h"
#include "support/toolcommandline.h"
#include "tasks/loesungsweg.h"
#include "tasks/terms.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    using namespace rechnolo::tasks;
    tools::ToolCommandLine line(
        QStringLiteral("weg-statistik"), QStringLiteral("[TERME_JE_STUFE]"),
        QStringLiteral("Zählt über erzeugte Terme jeder Stufe (100000, wenn nicht angegeben;\n"
                       "Startwert 20261217), wie oft jede falsche Regel die Antwort ändert, wie\n"
                       "oft sie dann benannt wird und wie oft Regeln gleichauf liegen, als\n"
                       "Markdown-Tabelle.\n"));
    line.expectArguments(0, 1);
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;
    bool ok = true;
    const long count = line.arguments().isEmpty() ? 100000 : line.arguments().first().toLong(&ok);
    if (!ok || count <= 0)
        return line.refuse(
            QStringLiteral("TERME_JE_STUFE muss eine ganze Zahl ab 1 sein, nicht »%1«")
                .arg(line.arguments().first()));
    const struct {
        const char* name;
        std::array<bool, 4> boxes;
    } boxes[] = {{"keine", {false, false, false, false}},
                 {"1 leicht", {true, false, false, false}},
                 {"2 schwerer", {false, true, false, false}},
                 {"3 noch schwerer", {false, false, true, false}},
                 {"4 nur positive", {false, false, false, true}}};
    std::printf(
        "| Stufe | Regel | Antwort falsch | davon benannt | davon Gleichstand (2+ Regeln) |\n");
    std::printf("|---|---|---:|---:|---:|\n");
    for (const auto& box : boxes) {
        const qsizetype rules = fehlerIds().size();
        std::vector<long> wrong(rules), named(rules), tied(rules);
        runtime::RandSeed(20261217);
        for (long i = 0; i < count; ++i) {
            const Term t = nextTask(box.boxes);
            for (qsizetype r = 0; r < rules; ++r) {
                const auto v = fehlerWert(t.text, fehlerIds()[r]);
                if (!v || *v == t.value) continue;
                ++wrong[r];
                const QStringList found = wahrscheinlicheFehler(t.text, QString::number(*v));
                if (found.contains(fehlerIds()[r])) ++named[r];
                if (found.size() >= 2) ++tied[r];
            }
        }
        for (qsizetype r = 0; r < rules; ++r) {
            const double w = static_cast<double>(wrong[r]);
            std::printf("| %s | %s | %.1f %% | %.1f %% | %.1f %% |\n", box.name,
                        fehlerIds()[r].toUtf8().constData(), 100.0 * w / count,
                        w ? 100.0 * named[r] / w : 0.0, w ? 100.0 * tied[r] / w : 0.0);
        }
    }
    return 0;
}
