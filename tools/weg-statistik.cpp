// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How honestly the likely mistakes are named, over generated terms of each box. For every wrong
// rule: the answer of a pupil who applies it at all its places, and the answers of pupils who
// apply it at some of them (every non-empty smaller set of its places, up to 62 sets a term),
// each counted when the rule changes the value; the share of those answers for which the rule
// is named, how often it is named first among them, and how often two or more rules are named. Then the slips no rule stands for (the
// right value off by 1, 2 or 10, or two neighbouring digits swapped) and how often a rule is
// named for one of them. Prints Markdown tables.
//   weg-statistik [TERMS_PER_BOX]        (2000 unless given; seed 20261217)
#include "runtime/runtime.h"
#include "support/toolcommandline.h"
#include "tasks/loesungsweg.h"
#include "tasks/terms.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace rechnolo::tasks;

// For the slips: how often each rule is named for one.
using RuleCounts = std::vector<long>;

struct Count {
    long answers = 0; // answers counted
    long named = 0;   // of them, the rule (or, for slips, any rule) named
    long tied = 0;    // of them, two or more rules named
    long first = 0;   // of those named, the rule named first: its hint is the one read first
    void add(bool isNamed, bool isTied, bool isFirst = false) {
        ++answers;
        named += isNamed;
        tied += isTied;
        first += isNamed && isFirst;
    }
    // The rule `id` among the rules named.
    void add(const std::vector<std::string>& found, const std::string& id) {
        add(std::find(found.begin(), found.end(), id) != found.end(), found.size() >= 2,
            !found.empty() && found.front() == id);
    }
};

QString share(long part, long whole) {
    if (whole == 0) return QStringLiteral("–");
    return QString::number(100.0 * static_cast<double>(part) / static_cast<double>(whole), 'f', 1) +
           QStringLiteral(" %");
}

} // namespace

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("weg-statistik"), QStringLiteral("[TERME_JE_STUFE]"),
        QStringLiteral("Zählt über erzeugte Terme jeder Stufe (2000, wenn nicht angegeben;\n"
                       "Startwert 20261217), wie oft jede falsche Regel benannt wird, wenn sie\n"
                       "an allen oder an einigen ihrer Stellen angewandt wurde, wie oft Regeln\n"
                       "gleichauf liegen und wie oft ein Versehen (±1, ±2, ±10, zwei Ziffern\n"
                       "vertauscht) als Regel benannt wird, als Markdown-Tabellen.\n"));
    line.expectArguments(0, 1);
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;
    bool ok = true;
    const long count = line.arguments().isEmpty() ? 2000 : line.arguments().first().toLong(&ok);
    if (!ok || count <= 0)
        return line.refuse(
            QStringLiteral("TERME_JE_STUFE muss eine ganze Zahl ab 1 sein, nicht »%1«")
                .arg(line.arguments().first()));
    const auto& boxes = tools::stufen;
    constexpr int mostSets = 62;
    const auto rules = static_cast<qsizetype>(fehlerIds().size());

    std::printf("| Stufe | Regel | ändert den Wert | benannt (alle Stellen) | benannt (einige "
                "Stellen) | Antworten (einige Stellen) | Gleichstand (2+ Regeln) | zuerst (alle "
                "Stellen) | zuerst (einige Stellen) |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
    std::vector<Count> slipCounts;
    std::vector<RuleCounts> slipRules;
    for (const auto& box : boxes) {
        std::vector<Count> all(static_cast<std::size_t>(rules)), some(all.size());
        Count slip;
        RuleCounts slipRule(static_cast<std::size_t>(rules));
        runtime::RandSeed(20261217);
        for (long i = 0; i < count; ++i) {
            const Term t = nextTask(box.boxes);
            const Rechnung rechnung(t.text);
            // Each answer is diagnosed once, however many sets give it.
            std::unordered_map<std::int64_t, std::vector<std::string>> named;
            const auto namedFor = [&](std::int64_t answer) -> const std::vector<std::string>& {
                auto it = named.find(answer);
                if (it == named.end())
                    it = named.emplace(answer, rechnung.diagnose(std::to_string(answer)).fehler)
                             .first;
                return it->second;
            };
            for (qsizetype r = 0; r < rules; ++r) {
                const std::string& id = fehlerIds()[static_cast<std::size_t>(r)];
                const int n = static_cast<int>(rechnung.stellen(id).size());
                if (const auto v = rechnung.fehlerWert(id); v && *v != t.value) {
                    all[static_cast<std::size_t>(r)].add(namedFor(*v), id);
                }
                // Every smaller non-empty set, as a bit mask over the places.
                const long sets = n >= 31 ? 0 : (1L << n) - 1;
                for (long mask = 1; mask < sets && mask <= mostSets; ++mask) {
                    std::vector<int> chosen;
                    for (int k = 0; k < n; ++k)
                        if (mask & (1L << k)) chosen.push_back(k);
                    const auto v = rechnung.wertMit(id, chosen);
                    if (!v || *v == t.value) continue;
                    some[static_cast<std::size_t>(r)].add(namedFor(*v), id);
                }
            }
            for (const std::int64_t s : versehen(t.value)) {
                const std::vector<std::string>& found = namedFor(s);
                slip.add(!found.empty(), found.size() >= 2);
                for (const std::string& id : found)
                    ++slipRule[static_cast<std::size_t>(
                        std::find(fehlerIds().begin(), fehlerIds().end(), id) -
                        fehlerIds().begin())];
            }
        }
        for (qsizetype r = 0; r < rules; ++r) {
            const Count& a = all[static_cast<std::size_t>(r)];
            const Count& s = some[static_cast<std::size_t>(r)];
            std::printf("| %s | %s | %s | %s | %s | %ld | %s | %s | %s |\n", box.name,
                        fehlerIds()[static_cast<std::size_t>(r)].c_str(),
                        share(a.answers, count).toUtf8().constData(),
                        share(a.named, a.answers).toUtf8().constData(),
                        share(s.named, s.answers).toUtf8().constData(), s.answers,
                        share(a.tied + s.tied, a.answers + s.answers).toUtf8().constData(),
                        share(a.first, a.named).toUtf8().constData(),
                        share(s.first, s.named).toUtf8().constData());
        }
        slipCounts.push_back(slip);
        slipRules.push_back(slipRule);
    }
    std::printf("\n| Stufe | Versehen | davon als Regel benannt | benannt als |\n"
                "|---|---:|---:|---|\n");
    for (std::size_t b = 0; b < slipCounts.size(); ++b) {
        QStringList byRule;
        for (qsizetype r = 0; r < rules; ++r)
            if (const long n = slipRules[b][static_cast<std::size_t>(r)])
                byRule << QString::fromStdString(fehlerIds()[static_cast<std::size_t>(r)]) +
                              QLatin1Char(' ') + share(n, slipCounts[b].answers);
        std::printf("| %s | %ld | %s | %s |\n", boxes[b].name, slipCounts[b].answers,
                    share(slipCounts[b].named, slipCounts[b].answers).toUtf8().constData(),
                    byRule.join(QStringLiteral(", ")).toUtf8().constData());
    }
    return 0;
}
