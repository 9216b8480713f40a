// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/runtime.h"

#include <QtGlobal>

#include <chrono>
#include <cmath>

namespace runtime {

void Generator::reseed(std::uint32_t seed, std::uint32_t stream) {
    state_ = 0;
    increment_ = (std::uint64_t{stream} << 1) | 1u;
    next();
    state_ += seed;
    next();
}

std::uint32_t Generator::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

int Generator::below(int n) {
    if (n <= 0) return 0;
    const auto bound = static_cast<std::uint32_t>(n);
    // Draws under 2^32 mod n would make the low results a little likelier; they are drawn again.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = next();
        if (r >= threshold) return static_cast<int>(r % bound);
    }
}

Generator& SharedGenerator() {
    static Generator engine;
    return engine;
}


void Randomize() {
    // A fixed seed from the environment makes a whole run repeatable for tests that drive
    // the real program.
    bool fixed = false;
    const unsigned seed = qEnvironmentVariableIntValue("VCL_RANDSEED", &fixed);
    if (fixed) {
        SharedGenerator().reseed(seed);
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    SharedGenerator().reseed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void RandSeed(std::uint32_t seed) {
    SharedGenerator().reseed(seed);
}

int Random(int n) {
    return SharedGenerator().below(n);
}

QString IntToStr(int value) {
    return QString::number(value);
}

int Round(double value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace runtime
