// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of the ledger's ring repaint: the hidden fill switch (65 ledger calls, 2145 smileys and
// 2016 slot erases) and one award with 64 smileys held, on a shown main window.
#include "app/program.h"
#include "state/state.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A started program with its main window shown, as the message loop would show it.
struct ShownProgram {
    ShownProgram() {
        program.form1().Show();
        QApplication::processEvents();
    }
    rechnolo::Program program;
    rechnolo::TForm1& form1 = program.form1();
    rechnolo::TForm2& form2 = program.form2();
};

void BM_FillSwitch(benchmark::State& state) {
    ShownProgram program;
    for (auto _ : state) {
        program.form1.CheckBox5Click();
        benchmark::ClobberMemory();
    }
    // Let the window show what was painted, as the event loop would after the click.
    QApplication::processEvents();
}
BENCHMARK(BM_FillSwitch)->Unit(benchmark::kMillisecond);

void BM_AwardWith64Held(benchmark::State& state) {
    ShownProgram program;
    program.form1.CheckBox5Click();
    program.form2.Hide();
    for (auto _ : state) {
        // From 63 held, the award of the 64th: every smiley painted, no slot erased.
        rechnolo::smailiezahl = 64;
        rechnolo::punktwert = 6;
        program.form1.bilder();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AwardWith64Held)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
