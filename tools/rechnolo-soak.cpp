// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Long random-input soaks of the main window, outside the test suite:
//   rechnolo-soak --events 1000000 --seed 7
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise. Prints progress,
// and on a broken promise the seed, the event number and the last events, with exit status 1.
// A crash prints the seed and the event number before the program dies.
#include "qtstart/qtstart.h"
#include "soak.h"
#include "support/toolcommandline.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tools::ToolCommandLine line(
        QStringLiteral("rechnolo-soak"), QStringLiteral("[--events N] [--seed S] [--every N]"),
        QStringLiteral("Schickt dem Hauptfenster zufällige Klicks, Tasten, Texte und Ablagen und\n"
                       "prüft nach jedem Ereignis, was das Programm verspricht.\n"));
    const auto eventsOption = line.addOption(QStringLiteral("events"), QStringLiteral("N"),
                                             QStringLiteral("wie viele Ereignisse (sonst 100000)"));
    const auto seedOption = line.addOption(QStringLiteral("seed"), QStringLiteral("S"),
                                           QStringLiteral("der Startwert (sonst aus der Uhr)"));
    const auto everyOption =
        line.addOption(QStringLiteral("every"), QStringLiteral("N"),
                       QStringLiteral("Fortschritt alle N Ereignisse (sonst 10000)"));
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;
    int qtArgc = 1;
    std::optional<QApplication> app;
    {
        runtime::QtStart quietly;
        app.emplace(qtArgc, argv);
    }
    // A whole number from `least` on, or the default when the option is not given.
    const auto number = [&](cli::Option option, long long fallback, long long least,
                            long long& value) {
        if (!line.isSet(option)) {
            value = fallback;
            return true;
        }
        bool ok = false;
        value = line.value(option).toLongLong(&ok);
        if (ok && value >= least) return true;
        line.refuse(QStringLiteral("%1 muss eine ganze Zahl ab %2 sein, nicht »%3«")
                        .arg(line.shown(option))
                        .arg(least)
                        .arg(line.value(option)));
        return false;
    };
    long long events = 0, seed = 0, every = 0;
    if (!number(eventsOption, 100000, 0, events) || !number(seedOption, -1, 0, seed) ||
        !number(everyOption, 10000, 1, every))
        return 2;
    if (seed < 0)
        seed = std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFFFFFFLL;

    std::printf("rechnolo-soak: Startwert %lld, %lld Ereignisse\n", seed, events);
    std::fflush(stdout);
    soak::Soak soak(static_cast<std::uint64_t>(seed));
    const auto report = soak.run(
        events,
        [](const soak::SoakReport& r) {
            std::printf("%lld Ereignisse, %.0f s, %.0f je Sekunde, %lld Neustarts\n",
                        static_cast<long long>(r.events), r.seconds, r.eventsPerSecond(),
                        static_cast<long long>(r.restarts));
            std::fflush(stdout);
        },
        every);
    std::printf("fertig: %lld Ereignisse in %.1f s (%.0f je Sekunde), %lld Neustarts, %lld "
                "eigene Ereignisschleifen beendet\n",
                static_cast<long long>(report.events), report.seconds, report.eventsPerSecond(),
                static_cast<long long>(report.restarts),
                static_cast<long long>(report.nestedLoops));
    if (!report.ok()) {
        std::fprintf(stderr, "%s\n", report.failure.c_str());
        return 1;
    }
    return 0;
}
