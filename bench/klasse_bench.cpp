// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's side of the result code: reading a class of 40 codes pasted with names and
// writing the overview PDF (each round a class set never seen before, so that nothing the
// reader keeps from earlier sheets helps), and how often a string that only looks like a code
// passes: random strings of code characters and codes of another class set. The shares are
// reported as counters "je10000" (per 10,000 tries); "neuer_je10000" counts the ones refused as
// a newer version's code (a longer rule list) rather than as not fitting.
#include "klassen_simulation.h"
#include "sheet/uebersicht.h"
#include "tasks/klasse.h"
#include "tasks/resultcode.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include <optional>

namespace {

using namespace rechnolo::tasks;

QString classText(const SheetCode& set, int size) {
    const auto pupils = testsupport::beispielKlasse(size);
    const auto lists = drawVariants(set, size);
    QString text = QStringLiteral("Name;Code\n");
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        SheetCode sheet = set;
        sheet.variant = pupils[i].variante;
        const auto& tasks = lists[static_cast<std::size_t>(sheet.variant)];
        text += pupils[i].name + QLatin1Char(';') +
                QString::fromStdString(formatResultCode(
                    sheet, tasks, testsupport::simulate(tasks, pupils[i], 7u + i))) +
                QLatin1Char('\n');
    }
    return text;
}

void readFortyCodesAndWritePdf(benchmark::State& state) {
    std::uint32_t seed = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        const SheetCode set{static_cast<int>(seed % 4) + 1, static_cast<int>(state.range(0)), seed, 0};
        ++seed;
        const std::string text = classText(set, 40).toStdString();
        state.ResumeTiming();
        const klasse::Uebersicht overview = klasse::auswerten(set, text);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        rechnolo::sheet::writeUebersichtPdf(pdf, overview, false);
        benchmark::DoNotOptimize(pdf.size());
        if (overview.gelesen != 40) state.SkipWithError("not every code was read");
    }
}
BENCHMARK(readFortyCodesAndWritePdf)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(10);

// Random strings of 8, 12 and 16 code characters read against one class set of 20 tasks.
void randomStringsPass(benchmark::State& state) {
    const SheetCode set{2, 20, 4711, 0};
    const int length = static_cast<int>(state.range(0));
    runtime::Generator random(99, static_cast<std::uint32_t>(length));
    std::int64_t tries = 0, passed = 0, newer = 0;
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += codeAlphabet[random.below(31)];
        const ResultReading reading = readResultCode(set, text);
        passed += reading.ok() ? 1 : 0;
        newer += !reading.ok() && reading.ruleList > 0 ? 1 : 0;
        ++tries;
    }
    state.counters["je10000"] = 10000.0 * static_cast<double>(passed) / static_cast<double>(tries);
    state.counters["angenommen"] = static_cast<double>(passed);
    // Refused as a newer version's code rather than as a code that does not fit.
    state.counters["neuer_je10000"] =
        10000.0 * static_cast<double>(newer) / static_cast<double>(tries);
}
BENCHMARK(randomStringsPass)->Arg(8)->Arg(12)->Arg(16)->Iterations(3000000);

// Real codes of one class set read against other class sets (other seeds, boxes and counts).
void otherClassSetsPass(benchmark::State& state) {
    const SheetCode own{3, 20, 2026, 0};
    std::vector<std::string> codes;
    for (const QString& line : classText(own, 40).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        codes.push_back(line.section(QLatin1Char(';'), 1).toStdString());
    codes.erase(codes.begin());
    std::int64_t tries = 0, passed = 0, newer = 0;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        const SheetCode other{static_cast<int>(seed % 5), 10 + static_cast<int>(seed % 3) * 5, seed + 5000, 0};
        const ResultReading reading = readResultCode(other, codes[seed % 40]);
        passed += reading.ok() ? 1 : 0;
        newer += !reading.ok() && reading.ruleList > 0 ? 1 : 0;
        ++tries;
        ++seed;
    }
    state.counters["je10000"] = 10000.0 * static_cast<double>(passed) / static_cast<double>(tries);
    state.counters["angenommen"] = static_cast<double>(passed);
    state.counters["neuer_je10000"] =
        10000.0 * static_cast<double>(newer) / static_cast<double>(tries);
}
BENCHMARK(otherClassSetsPass)->Iterations(1000000);

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
