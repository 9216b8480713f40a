// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/runtime.h"

#include <QtGlobal>

#include <chrono>
#include <cmath>
#include <random>

namespace runtime {

namespace {
std::mt19937& generator() {
    static std::mt19937 engine{5489u};
    return engine;
}
} // namespace

void Randomize() {
    // A fixed seed from the environment makes a whole run repeatable for tests that drive
    // the real program.
    bool fixed = false;
    const unsigned seed = qEnvironmentVariableIntValue("VCL_RANDSEED", &fixed);
    if (fixed) {
        generator().seed(seed);
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    generator().seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void RandSeed(std::uint32_t seed) {
    generator().seed(seed);
}

int Random(int n) {
    if (n <= 0) return 0;
    std::uniform_int_distribution<int> draw(0, n - 1);
    return draw(generator());
}

QString IntToStr(int value) {
    return QString::number(value);
}

int Round(double value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace runtime
