// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-time helpers: rounding halves to even, integer text, and seeded random draws.
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The halves here are exact in binary, so each is a true tie: 0.5 goes down to 0, 1.5 up to 2, and
// 8.5 to 8 where rounding away from zero would give 9. 8.49 and 8.51 show that values beside a tie
// go to the nearest integer.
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
    // The fixed seed makes the 2000 draws the same on each run, so the check on the values seen
    // below cannot fail by chance.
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
    // With the range checks above, 20 distinct values mean that 0 to 19 all occur, both ends
    // included.
    EXPECT_EQ(seen.size(), 20u);
    // Seeding again restarts the sequence; the replay must use the same bound, 20, and the same
    // order.
    runtime::RandSeed(7);
    for (int v : first)
        ASSERT_EQ(runtime::Random(20), v);
    // No number is at least 0 and below 0, so an empty range is expected to give 0.
    EXPECT_EQ(runtime::Random(0), 0);
}

// VCL_RANDSEED is read as Qt's qEnvironmentVariableIntValue reads an int, so that a seeded run
// of the program draws what it always drew: every short text over the characters that matter
// (digits of each base, prefixes, signs, blanks) and the lengths around the limit, against Qt.
TEST(Runtime, SeedFromTheEnvironmentIsReadAsQtReadsIt) {
    const std::string characters = "0179ax-+ \t";
    // Neighbouring entries straddle a limit: 2147483647 fits an int and 2147483648 does not, and
    // the padded 42s differ by one character in length. The no-break space stands in a literal of
    // its own because a hex escape would swallow the digits after it.
    std::vector<std::string> texts{"",
                                   "4711",
                                   "0x1F",
                                   "0B101",
                                   "017",
                                   "08",
                                   "-1",
                                   "2147483647",
                                   "2147483648",
                                   "-2147483648",
                                   "-2147483649",
                                   "4294967295",
                                   "0x7fffffff",
                                   "0x80000000",
                                   "-0x80000000",
                                   "0000000000042",
                                   "00000000000042",
                                   "           42",
                                   "            42",
                                   "42           ",
                                   "\v\f\r\n42",
                                   "4 2",
                                   "\xc2\xa0"
                                   "42",
                                   "1e3",
                                   "0b11111111111"};
    // Each pass appends each of the ten characters to the texts of the pass before, which adds 10
    // + 100 + 1000 + 10000 texts.
    std::vector<std::string> layer{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& t : layer)
            for (const char c : characters)
                longer.push_back(t + c);
        texts.insert(texts.end(), longer.begin(), longer.end());
        // Moved only after the copy into texts, since the move gives up the contents of longer.
        layer = std::move(longer);
    }
    for (const std::string& text : texts) {
        ASSERT_EQ(setenv("VCL_RANDSEED", text.c_str(), 1), 0);
        bool fixed = false;
        const int qtValue = qEnvironmentVariableIntValue("VCL_RANDSEED", &fixed);
        const std::optional<std::uint32_t> seed = runtime::fixedSeed();
        // Both must agree on whether the text is a number at all; the value is compared only if it
        // is.
        ASSERT_EQ(seed.has_value(), fixed) << '"' << text << '"';
        if (fixed) {
            // A negative number wraps to unsigned: "-1" must give the seed 4294967295.
            EXPECT_EQ(*seed, static_cast<std::uint32_t>(qtValue)) << '"' << text << '"';
        }
    }
    // The environment belongs to the whole process, so the variable must go before other tests
    // run; unset must also count as no seed.
    ASSERT_EQ(unsetenv("VCL_RANDSEED"), 0);
    EXPECT_FALSE(runtime::fixedSeed().has_value());
}

// A fixed seed from the environment gives the draws of RandSeed with that seed.
TEST(Runtime, RandomizeTakesTheSeedFromTheEnvironment) {
    // Blanks, sign and hex prefix together: the text reads as -16, which is the seed 4294967280.
    ASSERT_EQ(setenv("VCL_RANDSEED", " -0x10 ", 1), 0);
    runtime::Randomize();
    std::vector<int> seeded;
    for (int i = 0; i < 20; ++i)
        seeded.push_back(runtime::Random(1000));
    ASSERT_EQ(unsetenv("VCL_RANDSEED"), 0);
    runtime::RandSeed(static_cast<std::uint32_t>(-16));
    for (const int v : seeded)
        EXPECT_EQ(runtime::Random(1000), v);
}
