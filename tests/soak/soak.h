// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A random-input soak of the main window: from one seed it sends the program's windows mouse
// presses and releases of every button, keys, typed and pasted text of any length, clipboard
// changes and drops, all through Qt's own event delivery, and after every event checks what
// the program promises (ledger, buttons, counters). Ending the program (Ende, Space or Enter on
// it, the close box) starts a fresh program state and the soak goes on.
// Used by tests/soak_test.cpp and tools/rechnolo-soak.cpp, and built only with the tests; needs
// a QApplication, best on the offscreen platform.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace soak {

struct SoakReport {
    std::uint64_t seed = 0;
    // Events sent so far; on a broken promise, the number of the event after which it broke.
    std::int64_t events = 0;
    // How often the program ended and was started afresh.
    std::int64_t restarts = 0;
    // Event loops that an event opened and the soak answered (a scroll bar's context menu).
    std::int64_t nestedLoops = 0;
    double seconds = 0;
    // Empty while every promise holds; else what broke, with the seed and the last events.
    std::string failure;

    bool ok() const { return failure.empty(); }
    double eventsPerSecond() const { return seconds > 0 ? double(events) / seconds : 0; }
};

class Soak {
  public:
    explicit Soak(std::uint64_t seed);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // Sends up to `events` more events and stops at the first broken promise. The callback,
    // if any, hears about progress every `every` events.
    SoakReport run(std::int64_t events, const std::function<void(const SoakReport&)>& progress = {},
                   std::int64_t every = 10000);

  private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace soak
