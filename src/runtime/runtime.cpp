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

QString TypedOption(const QStringList& arguments, const QString& name, const QString& fallback) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) break;
        QString bare = argument;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare.section(QLatin1Char('='), 0, 0) == name) return argument;
    }
    return fallback;
}

} // namespace runtime
