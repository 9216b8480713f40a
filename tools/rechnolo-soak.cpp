// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Long random-input soaks of the main window, outside the test suite:
//   rechnolo-soak --events 1000000 --seed 7
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise. Prints progress,
// and on a broken promise the seed, the event number and the last events, with exit status 1.
// A crash prints the seed and the event number before the program dies.
#include "soak.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: rechnolo-soak [--events N] [--seed S] [--every N]\n");
    return 2;
}

bool readNumber(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end && *end == '\0' && value >= 0;
}

} // namespace

int main(int argc, char** argv) {
    long long events = 100000;
    long long seed = -1;
    long long every = 10000;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        long long* target = nullptr;
        if (std::strcmp(argv[i], "--events") == 0) target = &events;
        if (std::strcmp(argv[i], "--seed") == 0) target = &seed;
        if (std::strcmp(argv[i], "--every") == 0) target = &every;
        if (!target || !hasValue || !readNumber(argv[++i], *target)) return usage();
    }
    if (every < 1) return usage();
    if (seed < 0)
        seed = std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFFFFFFLL;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("rechnolo-soak: seed %lld, %lld events\n", seed, events);
    std::fflush(stdout);
    testsupport::Soak soak(static_cast<std::uint64_t>(seed));
    const auto report = soak.run(
        events,
        [](const testsupport::SoakReport& r) {
            std::printf("%lld events, %.0f s, %.0f per second, %lld fresh starts\n",
                        static_cast<long long>(r.events), r.seconds, r.eventsPerSecond(),
                        static_cast<long long>(r.restarts));
            std::fflush(stdout);
        },
        every);
    std::printf("done: %lld events in %.1f s (%.0f per second), %lld fresh starts, %lld nested "
                "event loops ended\n",
                static_cast<long long>(report.events), report.seconds, report.eventsPerSecond(),
                static_cast<long long>(report.restarts),
                static_cast<long long>(report.nestedLoops));
    if (!report.ok()) {
        std::fprintf(stderr, "%s\n", report.failure.c_str());
        return 1;
    }
    return 0;
}
