// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The random-input soak of the main window, 20,000 events from a seed of its own each run.
// Every failure names the seed; RECHNOLO_SOAK_SEED repeats a run, RECHNOLO_SOAK_EVENTS
// changes its length. Long runs: build/rechnolo-soak --events N --seed S.
#include "soak.h"

#include <QString>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>

namespace {

std::uint64_t seedForThisRun() {
    bool given = false;
    const qulonglong seed = qEnvironmentVariable("RECHNOLO_SOAK_SEED").toULongLong(&given);
    if (given) return seed;
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

TEST(Soak, TwentyThousandRandomEventsKeepEveryPromise) {
    const std::uint64_t seed = seedForThisRun();
    bool given = false;
    std::int64_t events = qEnvironmentVariableIntValue("RECHNOLO_SOAK_EVENTS", &given);
    if (!given) events = 20000;
    SCOPED_TRACE("soak seed " + std::to_string(seed));
    std::cout << "soak seed " << seed << ", " << events << " events" << std::endl;

    soak::Soak soak(seed);
    const soak::SoakReport report = soak.run(events);
    std::cout << report.events << " events in " << report.seconds << " s ("
              << int(report.eventsPerSecond()) << " per second), " << report.restarts
              << " fresh starts after the program ended, " << report.nestedLoops
              << " menus with event loops of their own answered" << std::endl;
    EXPECT_TRUE(report.ok()) << report.failure;
    EXPECT_EQ(report.events, events) << "seed " << seed;
    // A run that never ends the program has not tried its ending; 20,000 events end it often.
    if (events >= 20000) {
        EXPECT_GT(report.restarts, 0) << "seed " << seed;
    }
}

} // namespace
