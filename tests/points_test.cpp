// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The points rule on its own, without a window: what an award or a loss is worth by the
// difficulty flags, and how the boxes ticked after an answer set the flags for the next change.
// The answer check's window tests (answer_test.cpp) play the same rule through the handlers.
#include "rewards/points.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

using rechnolo::afterAnswer;
using rechnolo::LedgerChange;
using rechnolo::PointsState;

// Flags as letters: l leicht, s schwerer, n noch schwerer.
PointsState state(const char* flags, int punktwert) {
    PointsState s;
    for (const char* f = flags; *f; ++f) {
        if (*f == 'l') s.leicht = true;
        if (*f == 's') s.schwerer = true;
        if (*f == 'n') s.nochschwerer = true;
    }
    s.punktwert = punktwert;
    return s;
}

std::string flagsOf(const PointsState& s) {
    return std::string(s.leicht ? "l" : "") + (s.schwerer ? "s" : "") + (s.nochschwerer ? "n" : "");
}

struct Case {
    const char* name;
    const char* flags;
    int punktwert;
    LedgerChange change;
    std::array<bool, 4> boxes;
    const char* flagsAfter;
    int punktwertAfter;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

constexpr std::array<bool, 4> none{false, false, false, false};
constexpr std::array<bool, 4> box1{true, false, false, false};
constexpr std::array<bool, 4> box2{false, true, false, false};
constexpr std::array<bool, 4> box3{false, false, true, false};
constexpr std::array<bool, 4> box4{false, false, false, true};

const Case cases[] = {
    // An award is worth the flag's points; the flags are cleared before the boxes are read.
    {"AwardLeicht", "l", 0, LedgerChange::award, none, "", 3},
    {"AwardSchwerer", "s", 0, LedgerChange::award, none, "", 4},
    {"AwardNochSchwerer", "n", 0, LedgerChange::award, none, "", 6},
    {"AwardWithoutFlagKeepsTheLastValue", "", 4, LedgerChange::award, none, "", 4},
    {"AwardThenBoxThreeSetsNochSchwerer", "l", -3, LedgerChange::award, box3, "n", 3},
    // A loss takes as many points, and is a loss even with no flag after a gain.
    {"LossLeicht", "l", 6, LedgerChange::loss, none, "", -3},
    {"LossSchwerer", "s", 0, LedgerChange::loss, none, "", -4},
    {"LossNochSchwerer", "n", 3, LedgerChange::loss, none, "", -6},
    {"LossWithoutFlagAfterTheFillSwitch", "", 6, LedgerChange::loss, none, "", -6},
    {"LossWithoutFlagAfterALoss", "", -4, LedgerChange::loss, none, "", -4},
    {"LossWithoutAnyChangeYet", "", 0, LedgerChange::loss, box2, "s", 0},
    // Without a change punktwert stays and the flags only gather the boxes.
    {"NoChangeKeepsPunktwert", "s", 4, LedgerChange::none, none, "s", 4},
    {"BoxOneMakesLeicht", "sn", 0, LedgerChange::none, box1, "l", 0},
    {"BoxFourCountsLikeLeicht", "n", 0, LedgerChange::none, box4, "l", 0},
    {"BoxTwoAfterLeichtStaysLeicht", "l", 0, LedgerChange::none, box2, "l", 0},
    {"BoxTwoAfterNochSchwerer", "n", 0, LedgerChange::none, box2, "s", 0},
    {"BoxThreeAfterLeichtStaysLeicht", "l", 0, LedgerChange::none, box3, "l", 0},
    {"BoxThreeAfterSchwererStaysSchwerer", "s", 0, LedgerChange::none, box3, "s", 0},
    {"BoxThreeAlone", "", 0, LedgerChange::none, box3, "n", 0},
    {"EveryBoxTickedLastIsBoxFour", "", 0, LedgerChange::none, {true, true, true, true}, "l", 0},
};

class PointsRule : public testing::TestWithParam<Case> {};

TEST_P(PointsRule, SetsPunktwertAndFlags) {
    const Case& c = GetParam();
    const PointsState after = afterAnswer(state(c.flags, c.punktwert), c.change, c.boxes);
    EXPECT_EQ(after.punktwert, c.punktwertAfter);
    EXPECT_EQ(flagsOf(after), c.flagsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointsRule, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
