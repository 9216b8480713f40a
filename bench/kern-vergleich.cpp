// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core's workloads, timed by the same file natively and as WebAssembly, so that
// bench/kern-vergleich.sh can set the two side by side. Plain C++ (no Google Benchmark, which
// does not build for wasm32-wasi). Prints a line "workload<TAB>median in microseconds of CPU
// time" for each workload of the layers this build has (RECHNOLO_KERN_<LAYER>).
//   kern-vergleich [ROUNDS]   ROUNDS timings of each workload (11 unless given); the median is
//                             printed
// Run by hand, never by ctest: the figures depend on the machine.
#include "kern/kern-text.h"

#ifdef RECHNOLO_KERN_RASTER
#include "raster/raster.h"
#endif
#ifdef RECHNOLO_KERN_TASKS
#include "tasks/loesungsweg.h"
#include "tasks/sheetcode.h"
#include "tasks/terms.h"
#endif
#ifdef RECHNOLO_KERN_KLASSE
#include "tasks/klasse.h"
#endif
#ifdef RECHNOLO_KERN_REWARDS
#include "raster/canvas.h"
#include "rewards/smiley.h"
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// Keeps a result alive, so that the optimiser cannot drop the work that made it.
volatile std::uint64_t senke = 0;

// The process's CPU time in microseconds, not the wall clock: on a shared machine the wall clock
// counts the time others' work holds the core.
double cpuZeit() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The median over the rounds of one pass of the workload, each round as many passes as fill
// about 20 ms (counted in the first round), in microseconds per pass.
template <typename Arbeit> double median(int runden, Arbeit arbeit) {
    int durchgaenge = 1;
    for (;;) {
        const double start = cpuZeit();
        for (int i = 0; i < durchgaenge; ++i)
            arbeit();
        if (cpuZeit() - start >= 20000 || durchgaenge >= (1 << 20)) break;
        durchgaenge *= 2;
    }
    std::vector<double> zeiten;
    for (int r = 0; r < runden; ++r) {
        const double start = cpuZeit();
        for (int i = 0; i < durchgaenge; ++i)
            arbeit();
        zeiten.push_back((cpuZeit() - start) / durchgaenge);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

void zeige(const char* name, double mikrosekunden) {
    std::printf("%s\t%.3f\n", name, mikrosekunden);
}

#ifdef RECHNOLO_KERN_RASTER
// Every primitive with pens from one to nine pixels, filled and hollow, in a smiley-sized buffer.
void rasterFormen(int runden) {
    std::vector<std::uint32_t> pixel(std::size_t(200 * 160));
    const raster::PixelBuffer buffer{pixel.data(), 200, 160, 200};
    zeige("raster-formen", median(runden, [&] {
              std::fill(pixel.begin(), pixel.end(), 0xFFFFFFFFu);
              for (int w = 1; w <= 9; w += 2) {
                  const raster::Pen stift{0xFF000000u + std::uint32_t(w), w};
                  for (bool voll : {true, false}) {
                      const raster::Brush pinsel{0xFFFFD700u, voll};
                      raster::ellipse(buffer, 10 + w, 8, 190 - w, 150, stift, pinsel);
                      raster::rectangle(buffer, 30, 20 + w, 170, 140 - w, stift, pinsel);
                  }
                  raster::arc(buffer, 40, 40, 160, 130, 160, 85, 40, 85, stift);
                  raster::line(buffer, 0, w, 199, 159 - w, stift);
                  raster::line(buffer, 100, 0, 100 - 10 * w, 159, stift);
              }
              senke = senke + pixel[std::size_t(80 * 200 + 100)];
          }));
}
#endif

#ifdef RECHNOLO_KERN_TASKS
// A term of the hardest box read and a wrong answer diagnosed, as the window does after a wrong
// answer; and the longest term the generator writes (template 14 with every signed operand
// negative and two digits where its range allows) with an answer no rule gives, so that the
// search goes over every set of places of every rule.
void diagnosen(int runden) {
    using namespace rechnolo::tasks;
    const Term erster = drawVariant({4, 20, 4711u, 0}).front();
    const kern::Utf8 term{kern::text(erster.text)};
    const auto falsch = Rechnung(term).fehlerWert(fehlerIds().front());
    const kern::Utf8 antwort{
        std::to_string(falsch && *falsch != erster.value ? *falsch : erster.value + 1)};
    zeige("diagnose", median(runden, [&] {
              senke = senke + std::uint64_t(Rechnung(term).diagnose(antwort).fehler.size());
          }));

    Pool zahl{};
    PoolText zahltext;
    for (int k = 1; k <= 21; ++k) {
        zahl[std::size_t(k)] = k <= 6 ? -10 : k <= 10 || k == 21 ? -5 : 10;
        const std::string ziffern = std::to_string(zahl[std::size_t(k)]);
        const bool geklammert = (k >= 3 && k <= 6) || (k >= 8 && k <= 10);
        zahltext[std::size_t(k)] = kern::Utf8{geklammert ? "(" + ziffern + ")" : ziffern};
    }
    const kern::Utf8 laengster{kern::text(makeTerm(14, zahl, zahltext).text)};
    const kern::Utf8 keine{"1"};
    zeige("stellensuche", median(runden, [&] {
              senke = senke + std::uint64_t(Rechnung(laengster).diagnose(keine).fehler.size());
          }));
}
#endif

#ifdef RECHNOLO_KERN_KLASSE
// The class overview from the pasted names and codes of 40 pupils.
void klassenuebersicht(int runden) {
    const rechnolo::tasks::SheetCode satz{2, 20, 4711u, 0};
    const kern::Utf8 tabelle{kern::klasse(satz, 40).tabelle};
    zeige("klassenuebersicht-40", median(runden, [&] {
              senke =
                  senke + std::uint64_t(rechnolo::tasks::klasse::auswerten(satz, tabelle).gelesen);
          }));
}
#endif

#ifdef RECHNOLO_KERN_REWARDS
// One smiley of every level in turn, face and decoration, on a buffer of the main window's size
// at a slot of the ring, as bench/smiley_bench.cpp paints them.
void smileys(int runden) {
    raster::BufferCanvas canvas(1149, 811, raster::clBtnFace);
    zeige("smiley-stufen", median(runden, [&] {
              for (int stufe = 0; stufe <= 31; ++stufe)
                  rechnolo::paintSmiley(canvas, 461, 11, stufe, 1);
              senke = senke + canvas.pixel(477, 27);
          }));
}
#endif

} // namespace

int main(int argc, char** argv) {
    const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
#ifdef RECHNOLO_KERN_RASTER
    rasterFormen(runden);
#endif
#ifdef RECHNOLO_KERN_TASKS
    diagnosen(runden);
#endif
#ifdef RECHNOLO_KERN_KLASSE
    klassenuebersicht(runden);
#endif
#ifdef RECHNOLO_KERN_REWARDS
    smileys(runden);
#endif
    (void)runden;
    return 0;
}
