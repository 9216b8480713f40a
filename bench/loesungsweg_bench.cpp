// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of the worked solution for one term: the steps alone, the diagnosis of a wrong answer
// alone, and both with the hints as the window asks for them after a wrong answer, over terms of
// each box and for the longest term the generator writes.
#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"
#include "tasks/terms.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using namespace rechnolo::tasks;

constexpr std::array<std::array<bool, 4>, 5> boxes{{{false, false, false, false},
                                                    {true, false, false, false},
                                                    {false, true, false, false},
                                                    {false, false, true, false},
                                                    {false, false, false, true}}};

struct Case {
    QString term;
    QString wrongAnswer; // the answer of a pupil who works left to right, or the other sign
};

std::vector<Case> casesOfBox(int box) {
    runtime::RandSeed(4711);
    std::vector<Case> cases;
    for (int i = 0; i < 1000; ++i) {
        const Term t = nextTask(boxes[static_cast<std::size_t>(box)]);
        const auto wrong = fehlerWert(t.text, QStringLiteral("links-nach-rechts"));
        const qint64 answer = wrong && *wrong != t.value ? *wrong : -t.value - 1;
        cases.push_back({t.text, QString::number(answer)});
    }
    return cases;
}

// Template 14 with every signed operand negative and two digits where its range allows.
QString longestTerm() {
    Pool zahl{};
    PoolText zahltext;
    for (int k = 1; k <= 21; ++k) {
        zahl[k] = k <= 6 ? -10 : k <= 10 || k == 21 ? -5 : 10;
        const bool bracketed = (k >= 3 && k <= 6) || (k >= 8 && k <= 10);
        zahltext[k] = bracketed ? QStringLiteral("(%1)").arg(zahl[k]) : QString::number(zahl[k]);
    }
    return makeTerm(14, zahl, zahltext).text;
}

// state.range(0): the box (0 none, 1..4); the terms are taken in turn.
void BM_Steps(benchmark::State& state) {
    const std::vector<Case> cases = casesOfBox(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loesungsweg(cases[i].term));
        i = (i + 1) % cases.size();
    }
}
BENCHMARK(BM_Steps)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_Diagnosis(benchmark::State& state) {
    const std::vector<Case> cases = casesOfBox(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wahrscheinlicheFehler(cases[i].term, cases[i].wrongAnswer));
        i = (i + 1) % cases.size();
    }
}
BENCHMARK(BM_Diagnosis)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// What the window does after a wrong answer: the steps, then the hints (which diagnose).
void BM_StepsAndHints(benchmark::State& state) {
    const std::vector<Case> cases = casesOfBox(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loesungsweg(cases[i].term));
        benchmark::DoNotOptimize(hinweise(cases[i].term, cases[i].wrongAnswer));
        i = (i + 1) % cases.size();
    }
}
BENCHMARK(BM_StepsAndHints)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_LongestTermStepsAndHints(benchmark::State& state) {
    const QString term = longestTerm();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loesungsweg(term));
        benchmark::DoNotOptimize(hinweise(term, QStringLiteral("1")));
    }
}
BENCHMARK(BM_LongestTermStepsAndHints)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
