// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The board shown scaled: a full repaint of the main window with a full ring, as laid out and
// scaled, and the refit after a resize (the window resized, which places every control and
// sets its font anew, then the full repaint). Each scaled figure is to stay within 1.5 x the
// repaint as laid out. Each is measured twice: CPU time of the thread that paints, and
// (process_time) of the whole process, so that what Qt's painting hands to its thread pool
// for large fills counts too.

#include "app/program.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <benchmark/benchmark.h>
#include <map>
#include <utility>

namespace {

struct FullRing {
    explicit FullRing(bool fullScreen = false) {
        // Offscreen the window is shown as laid out; in full screen it is scaled to its size.
        program.form1().setFullScreen(fullScreen);
        program.form1().Show();
        program.form1().CheckBox5Click();
        program.form2().Hide();
        QApplication::processEvents();
    }
    // The whole window painted into an image of its size, as an expose of all of it would.
    // The image is made once for each size, as a window's backing store is.
    void repaint() {
        QImage& image = targets[{window->width(), window->height()}];
        if (image.isNull()) image = QImage(window->size(), QImage::Format_RGB32);
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    std::map<std::pair<int, int>, QImage> targets;
    rechnolo::Program program;
    rechnolo::TForm1& form = program.form1();
    QScrollArea* window = vcl::qt::window(form);
};

void BM_RepaintAsLaidOut(benchmark::State& state) {
    FullRing ring;
    for (auto _ : state)
        ring.repaint();
}
BENCHMARK(BM_RepaintAsLaidOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAsLaidOut)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The factors of a 1366 x 768 screen and of one at 125 %.
void BM_RepaintScaled(benchmark::State& state) {
    FullRing ring;
    ring.form.setScale(state.range(0) / 1000.0);
    for (auto _ : state)
        ring.repaint();
}
BENCHMARK(BM_RepaintScaled)->Arg(874)->Arg(700)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintScaled)
    ->Arg(874)
    ->Arg(700)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The window in full screen, resized in turn to a 1366 x 768 screen (factor 0.946) and to one
// of 1366 x 768 at 125 % (1093 x 614, factor 0.757): each resize is a real one, which the
// window's resize event turns into the refit, and then the whole window is painted.
void BM_RefitAfterResize(benchmark::State& state) {
    FullRing ring(true);
    const QSize sizes[] = {QSize(1366, 768), QSize(1093, 614)};
    int i = 0;
    for (auto _ : state) {
        const double before = ring.form.scale();
        ring.window->resize(sizes[i++ % 2]);
        if (ring.form.scale() == before) {
            state.SkipWithError("the resize left the factor as it was");
            break;
        }
        ring.repaint();
    }
}
BENCHMARK(BM_RefitAfterResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefitAfterResize)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
