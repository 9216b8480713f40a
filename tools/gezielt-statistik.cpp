// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What targeted practice does for a pupil who holds one wrong rule R, without the window: the
// rows are drawn as the window draws them (practice rows with --gezielt), the answers diagnosed
// as the window diagnoses them. The pupil gives R's value on every row where R changes it,
// until R has come up three times since the first such mistake, and answers right after that.
// For every box and rule the tool plays RUNS runs with and without --gezielt and reports, as a
// Markdown table, the share of the 20 rows after the first mistake on which R changes the value,
// and the median number of rows from the first mistake until R has been answered right three
// times in a row (rows where R changes nothing are counted but neither break nor make a run).
//   gezielt-statistik [RUNS]        (1000 unless given; seeds 1..RUNS)
#include "runtime/runtime.h"
#include "support/toolcommandline.h"
#include "tasks/gezielt.h"
#include "tasks/loesungsweg.h"
#include "tasks/terms.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace rechnolo::tasks;

constexpr int longestRun = 300; // rows; a run that takes longer is counted at this length

struct Run {
    int changedIn20 = 0; // of the 20 rows after the first mistake, those R changes
    int rowsToMastery = longestRun;
};

Run play(const Boxes& boxes, const std::string& id, bool on, std::uint32_t seed) {
    runtime::RandSeed(seed);
    Gezielt g(on);
    Run run;
    int sinceMistake = -1; // rows since the first mistake; -1 before it
    int met = 0;           // rows where R changed the value, since the first mistake
    int rightInARow = 0;
    for (int row = 0; row < 10 * longestRun; ++row) {
        const std::string rule = g.faellig(boxes);
        Term term;
        const bool practice = !rule.empty() && uebungsaufgabe(boxes, rule, uebungsversuche, term);
        if (rule.empty()) term = nextTask(boxes);
        g.geschrieben(practice);
        const Rechnung r(term.text);
        const auto wrong = r.fehlerWert(id);
        const bool changes = wrong && *wrong != r.value();
        if (sinceMistake >= 0) {
            ++sinceMistake;
            if (sinceMistake <= 20) run.changedIn20 += changes;
        }
        const bool holds = changes && (sinceMistake < 0 || met < 3);
        if (changes && sinceMistake >= 0) ++met;
        if (changes && sinceMistake < 0) sinceMistake = 0;
        if (changes && !holds && ++rightInARow == 3) {
            run.rowsToMastery = sinceMistake;
            if (sinceMistake >= 20) break;
        }
        if (holds) rightInARow = 0;
        const std::string answer = std::to_string(holds ? *wrong : r.value());
        g.gewertet(practice, !holds,
                   holds ? r.diagnose(answer).fehler : std::vector<std::string>());
        if (sinceMistake >= longestRun || (run.rowsToMastery < longestRun && sinceMistake >= 20))
            break;
    }
    return run;
}

} // namespace

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("gezielt-statistik"), QStringLiteral("[LÄUFE]"),
        QStringLiteral("Spielt je Stufe und falscher Regel LÄUFE Läufe (1000, wenn nicht\n"
                       "angegeben) eines Schülers, der die Regel hat, mit und ohne --gezielt,\n"
                       "und schreibt als Markdown-Tabelle, wie oft die Regel in den 20 Zeilen\n"
                       "nach dem ersten Fehler den Wert ändert und nach wie vielen Zeilen sie\n"
                       "dreimal nacheinander richtig beantwortet ist (Median).\n"));
    line.expectArguments(0, 1);
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;
    bool ok = true;
    const int runs = line.arguments().isEmpty() ? 1000 : line.arguments().first().toInt(&ok);
    if (!ok || runs <= 0)
        return line.refuse(QStringLiteral("LÄUFE muss eine ganze Zahl ab 1 sein, nicht »%1«")
                               .arg(line.arguments().first()));
    const auto& boxes = tools::stufen;
    std::printf("| Stufe | Regel | R ändert den Wert in den 20 Zeilen danach (ohne / mit) | "
                "Zeilen bis dreimal nacheinander richtig, Median (ohne / mit) |\n");
    std::printf("|---|---|---:|---:|\n");
    for (const auto& box : boxes) {
        for (const std::string& id : fehlerIds()) {
            if (regel(id)->auffang || !uebbar(box.boxes, id)) continue;
            double share[2] = {0, 0};
            std::vector<int> rows[2];
            for (const bool on : {false, true}) {
                for (int k = 1; k <= runs; ++k) {
                    const Run run = play(box.boxes, id, on, static_cast<std::uint32_t>(k));
                    share[on] += run.changedIn20 / 20.0;
                    rows[on].push_back(run.rowsToMastery);
                }
                std::sort(rows[on].begin(), rows[on].end());
            }
            std::printf("| %s | %s | %.0f %% / %.0f %% | %d / %d |\n", box.name, id.c_str(),
                        100.0 * share[0] / runs, 100.0 * share[1] / runs,
                        rows[0][rows[0].size() / 2], rows[1][rows[1].size() / 2]);
        }
    }
    return 0;
}
