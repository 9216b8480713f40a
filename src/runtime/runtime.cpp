// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/runtime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>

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

namespace {

bool isAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of a digit in the base, -1 for none.
int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'z')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

} // namespace

std::optional<std::uint32_t> fixedSeed() {
    const char* raw = std::getenv("VCL_RANDSEED");
    if (raw == nullptr) return std::nullopt;
    std::string_view text(raw);
    // Longer values were never read as a seed, blanks included, whatever their digits.
    if (text.size() > 13) return std::nullopt;
    while (!text.empty() && isAsciiBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '0') {
        base = 8;
    }
    if (text.empty()) return std::nullopt;
    // The magnitude an int can hold with the sign given: 2^31 - 1, or 2^31 for a negative one.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        const int d = digitValue(c, base);
        if (d < 0) return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::uint32_t>(negative ? -magnitude : magnitude);
}

void Randomize() {
    // A fixed seed from the environment makes a whole run repeatable for tests that drive
    // the real program.
    if (const std::optional<std::uint32_t> seed = fixedSeed()) {
        SharedGenerator().reseed(*seed);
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

std::string IntToStr(int value) {
    return std::to_string(value);
}

int Round(double value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace runtime
