// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of painting one smiley, per level and over all levels: the face and decoration on a
// main-window-sized surface without a change listener, at a slot origin of the ring; and over all
// levels on the core's buffer canvas of the same size, as painted where no window exists.
#include "raster/canvas.h"
#include "rewards/smiley.h"
#include "vcl/canvas.h"

#include <benchmark/benchmark.h>

namespace {

void paintOneSmiley(benchmark::State& state) {
    const int stufe = int(state.range(0));
    vcl::Surface surface(QSize(1149, 811), vcl::clBtnFace);
    vcl::TCanvas canvas(surface);
    for (auto _ : state) {
        rechnolo::paintSmiley(canvas, 461, 11, stufe, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(paintOneSmiley)->DenseRange(0, 31);

// One smiley of every level in turn: the average cost of a smiley.
void paintLevels(benchmark::State& state, raster::ShapeCanvas& canvas) {
    for (auto _ : state) {
        for (int stufe = 0; stufe <= 31; ++stufe)
            rechnolo::paintSmiley(canvas, 461, 11, stufe, 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 32);
}

void paintEveryLevel(benchmark::State& state) {
    vcl::Surface surface(QSize(1149, 811), vcl::clBtnFace);
    vcl::TCanvas canvas(surface);
    paintLevels(state, canvas);
}
BENCHMARK(paintEveryLevel)->Unit(benchmark::kMicrosecond);

void paintEveryLevelOnBuffer(benchmark::State& state) {
    raster::BufferCanvas canvas(1149, 811, raster::clBtnFace);
    paintLevels(state, canvas);
}
BENCHMARK(paintEveryLevelOnBuffer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
