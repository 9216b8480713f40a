// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the teacher's preview takes to follow a change: a new seed for a class set of 30
// variants, from the choice to the painted pages in view (the sheets drawn, the pages laid out,
// the visible ones painted), in the page as the window shows it at 1024 x 768. Run by hand on
// the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/lehrkraft_bench
#include "lehrkraft/blaetter.h"
#include "lehrkraft/vorschau.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

void followChange(benchmark::State& state, bool workedSolutions) {
    lehrkraft::BlaetterSeite page;
    page.resize(1010, 720);
    page.show();
    QApplication::processEvents();
    rechnolo::sheet::Choices choices;
    choices.box = 3;
    choices.count = 20;
    choices.variants = 30;
    choices.workedSolutions = workedSolutions;
    choices.doubleSided = true;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        choices.seed = seed++;
        page.waehle(choices);
        // Painted as the screen would be: the view's visible part, pages and all.
        benchmark::DoNotOptimize(page.vorschau().viewport()->grab());
        benchmark::DoNotOptimize(page.vorschau().zuletztGemalt().size());
    }
    state.counters["pages"] = page.vorschau().seitenZahl();
    state.counters["painted"] = double(page.vorschau().zuletztGemalt().size());
}

void ThirtyVariants(benchmark::State& state) { followChange(state, false); }
void ThirtyVariantsWorkedSolutions(benchmark::State& state) { followChange(state, true); }

BENCHMARK(ThirtyVariants)->Unit(benchmark::kMillisecond);
BENCHMARK(ThirtyVariantsWorkedSolutions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
