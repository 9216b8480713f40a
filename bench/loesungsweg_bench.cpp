// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of the worked solution for one term: the steps alone, the diagnosis of a wrong answer
// alone (the search over the places of every rule included), and both as the window asks for
// them after a wrong answer, over terms of each box and for the longest term the generator
// writes.
#include "runtime/runtime.h"
#include "tasks/gezielt.h"
#include "tasks/loesungsweg.h"
#include "tasks/terms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace rechnolo::tasks;

constexpr std::array<std::array<bool, 4>, 5> boxes{{{false, false, false, false},
                                                    {true, false, false, false},
                                                    {false, true, false, false},
                                                    {false, false, true, false},
                                                    {false, false, false, true}}};

struct Case {
    std::string term;
    std::string wrongAnswer; // the answer of a pupil who works left to right, or the other sign
};

std::vector<Case> casesOfBox(int box) {
    runtime::RandSeed(4711);
    std::vector<Case> cases;
    for (int i = 0; i < 1000; ++i) {
        const Term t = nextTask(boxes[static_cast<std::size_t>(box)]);
        const std::string text = t.text;
        const auto wrong = Rechnung(text).fehlerWert("links-nach-rechts");
        const std::int64_t answer = wrong && *wrong != t.value ? *wrong : -t.value - 1;
        cases.push_back({text, std::to_string(answer)});
    }
    return cases;
}

// Template 14 with every signed operand negative and two digits where its range allows.
std::string longestTerm() {
    Pool zahl{};
    PoolText zahltext;
    for (int k = 1; k <= 21; ++k) {
        zahl[k] = k <= 6 ? -10 : k <= 10 || k == 21 ? -5 : 10;
        const bool bracketed = (k >= 3 && k <= 6) || (k >= 8 && k <= 10);
        const std::string number = std::to_string(zahl[k]);
        zahltext[k] = bracketed ? "(" + number + ")" : number;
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

// Diagnosing one wrong answer of a term read once, the search over places included: what a
// tool asks of a term it holds.
void BM_Diagnosis(benchmark::State& state) {
    const std::vector<Case> cases = casesOfBox(static_cast<int>(state.range(0)));
    std::vector<Rechnung> read;
    for (const Case& c : cases)
        read.emplace_back(c.term);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read[i].diagnose(cases[i].wrongAnswer));
        i = (i + 1) % cases.size();
    }
}
BENCHMARK(BM_Diagnosis)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// What the window does after a wrong answer: read the term once, then its steps and the
// diagnosis.
void BM_ReadAndDiagnose(benchmark::State& state) {
    const std::vector<Case> cases = casesOfBox(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Rechnung r(cases[i].term);
        benchmark::DoNotOptimize(r.steps());
        benchmark::DoNotOptimize(r.diagnose(cases[i].wrongAnswer));
        i = (i + 1) % cases.size();
    }
}
BENCHMARK(BM_ReadAndDiagnose)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The longest term the generator writes, read and diagnosed, with an answer no rule gives, so
// every set of places of every rule is tried: the worst case.
void BM_LongestTermWorstCase(benchmark::State& state) {
    const std::string term = longestTerm();
    for (auto _ : state) {
        const Rechnung r(term);
        benchmark::DoNotOptimize(r.diagnose("1"));
    }
}
BENCHMARK(BM_LongestTermWorstCase)->Unit(benchmark::kMicrosecond);

// The same for every answer the generator's terms of box 3 get wrong from a rule at some of
// its places; the median and the largest time of one diagnosis, in microseconds, as counters.
void BM_DiagnosisSpread(benchmark::State& state) {
    std::vector<std::pair<Rechnung, std::string>> work;
    runtime::RandSeed(4711);
    for (int t = 0; t < 300; ++t) {
        const Term term = nextTask(boxes[3]);
        const Rechnung r(term.text);
        for (const std::string& id : fehlerIds())
            for (int k = 0; k < static_cast<int>(r.stellen(id).size()); ++k) {
                const int one[] = {k};
                if (const auto v = r.wertMit(id, one); v && *v != term.value)
                    work.emplace_back(r, std::to_string(*v));
            }
    }
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (const auto& [r, answer] : work) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(r.diagnose(answer));
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["max_us"] = times.back();
    state.counters["answers"] = static_cast<double>(times.size());
}
BENCHMARK(BM_DiagnosisSpread)->Iterations(3)->Unit(benchmark::kMillisecond);

// Choosing a practice term for --gezielt: drawing from the generator until the rule changes
// the value. state.range(0) is the box, state.range(1) the rule's index in fehlerIds(); pairs
// whose box cannot practise the rule are skipped. No choice takes longer than the cap below,
// where every draw is made: that is the worst case.
void BM_Uebungsaufgabe(benchmark::State& state) {
    const Boxes& box = boxes[static_cast<std::size_t>(state.range(0))];
    const std::string id = fehlerIds()[static_cast<std::size_t>(state.range(1))];
    if (!uebbar(box, id)) {
        state.SkipWithError("box cannot practise this rule");
        return;
    }
    runtime::RandSeed(4711);
    for (auto _ : state) {
        Term last;
        benchmark::DoNotOptimize(uebungsaufgabe(box, id, uebungsversuche, last));
    }
}
BENCHMARK(BM_Uebungsaufgabe)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), benchmark::CreateDenseRange(0, 9, 1)})
    ->Unit(benchmark::kMicrosecond);

// The cap: a rule the box cannot practise, so every draw is made and none fits.
void BM_UebungsaufgabeCap(benchmark::State& state) {
    runtime::RandSeed(4711);
    for (auto _ : state) {
        Term last;
        benchmark::DoNotOptimize(
            uebungsaufgabe(boxes[4], "minus-mal-minus", uebungsversuche, last));
    }
}
BENCHMARK(BM_UebungsaufgabeCap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
