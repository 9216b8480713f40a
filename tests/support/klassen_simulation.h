// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A simulated class for the result code's tests and benchmark: each pupil holds some wrong rules
// and applies each, where it changes a task's value, at a given rate; otherwise the pupil slips
// (off by one) at a small rate or answers right. The answers go through the engine's diagnosis,
// as the window's would.
#pragma once

#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

struct Gewohnheit {
    QString id;    // a wrong rule
    double rate;   // the share of the tasks it changes in which the pupil applies it
};

struct SimulierterSchueler {
    QString name;
    int variante = 0;
    std::vector<Gewohnheit> regeln;
    double versehen = 0.0; // share of the other tasks answered off by one
};

// The pupil's answers to the sheet's tasks: the wrong value given, or nothing where the answer
// is right.
inline std::vector<std::optional<std::int64_t>>
antworten(const std::vector<rechnolo::tasks::Term>& tasks, const SimulierterSchueler& pupil,
          std::uint32_t seed) {
    using namespace rechnolo::tasks;
    runtime::Generator random(seed, static_cast<std::uint32_t>(pupil.variante) + 1000);
    const auto chance = [&](double p) { return random.below(1000000) < p * 1000000; };
    std::vector<std::optional<std::int64_t>> answers;
    for (const Term& task : tasks) {
        const Rechnung rechnung(QString::fromStdString(task.text));
        std::optional<std::int64_t> answer;
        for (const Gewohnheit& g : pupil.regeln) {
            const auto wrong = rechnung.fehlerWert(g.id);
            if (wrong && *wrong != rechnung.value() && chance(g.rate)) {
                answer = wrong;
                break;
            }
        }
        if (!answer && chance(pupil.versehen)) answer = rechnung.value() + 1;
        answers.push_back(answer);
    }
    return answers;
}

// The answers diagnosed one by one. With `wieImFenster` each diagnosis knows the rules named
// first for the pupil's earlier mistakes, as a window's run does, and puts them first among
// equally small explanations.
inline std::vector<rechnolo::tasks::TaskResult>
diagnosen(const std::vector<rechnolo::tasks::Term>& tasks,
          const std::vector<std::optional<std::int64_t>>& answers, bool wieImFenster) {
    using namespace rechnolo::tasks;
    std::vector<TaskResult> results;
    QStringList frueher;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!answers[i]) {
            results.push_back(TaskResult{});
            continue;
        }
        const Diagnose d = Rechnung(QString::fromStdString(tasks[i].text))
                               .diagnose(QString::number(*answers[i]), frueher);
        results.push_back(taskResult(d));
        if (wieImFenster && !d.fehler.isEmpty() && !frueher.contains(d.fehler.first()))
            frueher << d.fehler.first();
    }
    return results;
}

// The pupil's answers to the sheet's tasks, diagnosed.
inline std::vector<rechnolo::tasks::TaskResult>
simulate(const std::vector<rechnolo::tasks::Term>& tasks, const SimulierterSchueler& pupil,
         std::uint32_t seed) {
    return diagnosen(tasks, antworten(tasks, pupil, seed), false);
}

// A class of `size` pupils on variants 0, 1, ..: a third hold "minus-minus", a fifth
// "links-nach-rechts", one pupil "klammern-uebersehen", everyone slips now and then.
inline std::vector<SimulierterSchueler> beispielKlasse(int size) {
    std::vector<SimulierterSchueler> pupils;
    for (int i = 0; i < size; ++i) {
        SimulierterSchueler p;
        p.name = QStringLiteral("Kind %1").arg(i + 1);
        p.variante = i % rechnolo::tasks::maxVariants;
        if (i % 3 == 0) p.regeln.push_back({QStringLiteral("minus-minus"), 0.5});
        if (i % 5 == 1) p.regeln.push_back({QStringLiteral("links-nach-rechts"), 0.4});
        if (i == 4) p.regeln.push_back({QStringLiteral("klammern-uebersehen"), 0.9});
        p.versehen = 0.03;
        pupils.push_back(std::move(p));
    }
    return pupils;
}

} // namespace testsupport
