// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The board shown scaled: a full repaint of the main window with a full ring, as laid out and
// scaled, and the refit after a resize (every control placed and its font set anew, then the
// full repaint). Each scaled figure is to stay within 1.5 x the repaint as laid out.

#include "app/program.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

struct FullRing {
    FullRing() {
        program.form1().Show();
        program.form1().CheckBox5Click();
        program.form2().Hide();
        QApplication::processEvents();
    }
    // The whole window painted into an image of its size, as an expose of all of it would.
    void repaint() {
        QImage image(form.size(), QImage::Format_RGB32);
        form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    rechnolo::Program program;
    rechnolo::TForm1& form = program.form1();
};

void BM_RepaintAsLaidOut(benchmark::State& state) {
    FullRing ring;
    for (auto _ : state)
        ring.repaint();
}
BENCHMARK(BM_RepaintAsLaidOut)->Unit(benchmark::kMillisecond);

// The factors of a 1366 x 768 screen and of one at 125 %.
void BM_RepaintScaled(benchmark::State& state) {
    FullRing ring;
    ring.form.setScale(state.range(0) / 1000.0);
    for (auto _ : state)
        ring.repaint();
}
BENCHMARK(BM_RepaintScaled)->Arg(874)->Arg(700)->Unit(benchmark::kMillisecond);

void BM_RefitAfterResize(benchmark::State& state) {
    FullRing ring;
    const double scales[] = {0.874, 0.7};
    int i = 0;
    for (auto _ : state) {
        ring.form.setScale(scales[i++ % 2]);
        ring.repaint();
    }
}
BENCHMARK(BM_RefitAfterResize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
