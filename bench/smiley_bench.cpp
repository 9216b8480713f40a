// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of painting one smiley, per level and over all levels: the face and decoration on the
// canvas of a main-window-sized form that is not shown, at a slot origin of the ring; and over all
// levels on the core's buffer canvas of the same size, as painted where no window exists.
#include "raster/canvas.h"
#include "rewards/smiley.h"
#include "vcl/application.h"
#include "vcl/canvas.h"
#include "vcl/forms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A form of the main window's client size, never shown, whose canvas the smileys go on.
struct Board {
    Board() { form.setClientSize(1149, 811); }
    vcl::TForm form;
    vcl::TCanvas& canvas = *form.Canvas;
};

void paintOneSmiley(benchmark::State& state) {
    const int stufe = int(state.range(0));
    Board board;
    for (auto _ : state) {
        rechnolo::paintSmiley(board.canvas, 461, 11, stufe, 1);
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
    Board board;
    paintLevels(state, board.canvas);
}
BENCHMARK(paintEveryLevel)->Unit(benchmark::kMicrosecond);

void paintEveryLevelOnBuffer(benchmark::State& state) {
    raster::BufferCanvas canvas(1149, 811, raster::clBtnFace);
    paintLevels(state, canvas);
}
BENCHMARK(paintEveryLevelOnBuffer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A form needs the platform started; the desktop's without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    int platformArgc = 1;
    vcl::TApplication application(platformArgc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
