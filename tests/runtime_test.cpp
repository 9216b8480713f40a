// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-time helpers: rounding halves to even, integer text, and seeded random draws.
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <set>

TEST(Runtime, RoundsHalvesToEven) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2},  {2.5, 2},  {-0.5, 0},  {-1.5, -2},
        {8.5, 8}, {8.49, 8}, {8.51, 9}, {-2.6, -3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runtime::Round(c.value), c.expected) << c.value;
}

TEST(Runtime, IntegerTextIsPlainDecimal) {
    EXPECT_EQ(runtime::IntToStr(0), "0");
    EXPECT_EQ(runtime::IntToStr(-1100), "-1100");
    EXPECT_EQ(runtime::IntToStr(42), "42");
}

TEST(Runtime, RandomStaysInRangeAndRepeatsWithTheSameSeed) {
    runtime::RandSeed(7);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = runtime::Random(20);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 20);
        first.push_back(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 20u);
    runtime::RandSeed(7);
    for (int v : first)
        ASSERT_EQ(runtime::Random(20), v);
    EXPECT_EQ(runtime::Random(0), 0);
}
