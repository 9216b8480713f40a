// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A scripted round of 200 answers on the form library's headless backend: the windows made,
// a box ticked, Start, then answers (every seventh wrong) through the pupil's hands, "weiter"
// after each ten, smileys won and lost on the ring; and the same round with its trace taken
// after every step. No display, no toolkit: the handlers' and the painters' own cost.
#include "pupil/pupil.h"
#include "pupil/spur.h"
#include "state/state.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace rechnolo;

void runde(benchmark::State& state, bool mitSpur) {
    int argc = 1;
    char name[] = "runde_bench";
    char* argv[] = {name, nullptr};
    vcl::TApplication app(argc, argv);
    app.Initialize();
    for (auto _ : state) {
        resetLoadState();
        auto form1 = std::make_unique<TForm1>();
        auto form2 = std::make_unique<TForm2>();
        Form1 = form1.get();
        Form2 = form2.get();
        form1->Show();
        Pupil pupil(*form1, Pupil::AfterTenth::goOn);
        std::unique_ptr<Spur> spur = mitSpur ? std::make_unique<Spur>(*form1, *form2) : nullptr;
        pupil.start(2);
        for (int i = 1; i <= 200; ++i) {
            if (i % 7 == 0)
                pupil.answerWrong();
            else
                pupil.answerRight();
            if (spur) spur->schritt("Antwort");
        }
        benchmark::DoNotOptimize(anzahl);
        Form1 = nullptr;
        Form2 = nullptr;
    }
}

void BM_Runde200(benchmark::State& state) {
    runde(state, false);
}
BENCHMARK(BM_Runde200)->Unit(benchmark::kMillisecond);

void BM_Runde200MitSpur(benchmark::State& state) {
    runde(state, true);
}
BENCHMARK(BM_Runde200MitSpur)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
