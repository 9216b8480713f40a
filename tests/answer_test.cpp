// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer check: judging the typed text, the verdict, the counters and their labels, and
// the points of each award or loss.
#include "program_fixture.h"

#include "check/answer.h"
#include "rewards/slots.h"
#include "runtime/runtime.h"
#include "vcl/qt/qt.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

using namespace rechnolo;
using namespace vcl;

namespace {

TEST(AnswerText, OnlyTheExactDecimalTextIsRight) {
    const struct {
        const char* answer;
        int value;
        bool right;
    } cases[] = {
        {"5", 5, true},         {"05", 5, false},       {"+5", 5, false},   {" 5", 5, false},
        {"5 ", 5, false},       {"-7", -7, true},       {"7", -7, false},   {"- 7", -7, false},
        {"0", 0, true},         {"-0", 0, false},       {"-12", -12, true}, {"1100", 1100, true},
        {"-1100", -1100, true}, {"1.100", 1100, false}, {"5,0", 5, false},  {"fünf", 5, false},
        {"５", 5, false},       {"5\n", 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRightAnswer(c.answer, c.value), c.right)
            << '"' << c.answer << "\" for " << c.value;
}

// The pupil goes on with "weiter" after row 10, so that answers run on across rounds.
class AnswerTest : public testsupport::ProgramTest {
  protected:
    AnswerTest() { afterTenth = Pupil::AfterTenth::goOn; }
    void choose(int n) { pupil->choose(n); }
    void start(int n) { ASSERT_TRUE(pupil->start(n)); }
    void answer(const std::string& text) { ASSERT_TRUE(pupil->answer(text)); }
    void right() { answer(pupil->rightAnswer()); }
    void wrong() { answer(pupil->wrongAnswer()); }
    std::vector<std::string> labels() const { return pupil->counters(); }
};

TEST_F(AnswerTest, EmptyFieldChangesNothing) {
    start(1);
    const std::int32_t value = ergebnis;
    answer(std::string());
    EXPECT_EQ(zeilennr, 1);
    EXPECT_EQ(ergebnis, value);
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(form1->bewertung[1]->caption(), "");
    right();
    EXPECT_EQ(form1->bewertung[1]->caption(), "richtig") << "the same row is answered after";
}

TEST_F(AnswerTest, RightShowsRichtigOnRedAndWrongShowsTheValueOnWhite) {
    start(2);
    right();
    EXPECT_EQ(form1->bewertung[1]->caption(), "richtig");
    EXPECT_EQ(form1->bewertung[1]->color(), clRed);
    const std::int32_t value = ergebnis;
    answer(" ");
    EXPECT_EQ(form1->bewertung[2]->caption(), runtime::IntToStr(value));
    EXPECT_EQ(form1->bewertung[2]->color(), clWhite);
    EXPECT_EQ(std::tuple(anzahl, falsch, serie, zeilennr), std::tuple(2, 1, 0, 3));
}

// Whatever a pupil types or pastes is judged wrong and changes only what a wrong answer
// changes.
TEST_F(AnswerTest, AnyOtherTextIsJustWrong) {
    const std::string texts[] = {
        "abc",
        "   ",
        "--",
        std::string(100000, '9'),
        "\xF0\x9F\x98\x80 \xE2\x88\x92 5",
        "\xC2\xB7\t\x01",
    };
    start(1);
    int n = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(n);
        const int row = zeilennr;
        const std::int32_t value = ergebnis;
        answer(text);
        ++n;
        EXPECT_EQ(form1->bewertung[row]->caption(), runtime::IntToStr(value));
        EXPECT_EQ(std::tuple(anzahl, falsch, serie, smailiezahl), std::tuple(n, n, 0, 0));
        EXPECT_EQ(zeilennr, row + 1);
    }
}

// Counters and labels run on across rounds; awards come at 3, 6, 9 right answers in a row.
TEST_F(AnswerTest, CountersAndAwardsAcrossRounds) {
    start(4);
    for (int n = 0; n < 6; ++n)
        right();
    wrong();
    EXPECT_EQ(labels(), (std::vector<std::string>{"7", "6", "0"}));
    EXPECT_EQ(smailiezahl, 1) << "two awards, one loss";

    std::vector<int> awardsAt;
    for (int n = 1; n <= 12; ++n) { // runs past row 10 into the next round
        const std::int32_t before = smailiezahl;
        right();
        if (smailiezahl > before) awardsAt.push_back(serie);
    }
    EXPECT_EQ(awardsAt, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_EQ(labels(), (std::vector<std::string>{"19", "18", "12"}));
    EXPECT_EQ(smailiezahl, 5);
    EXPECT_EQ(punktestand, 5 * 3);
}

// The points of an award or a loss: the easiest difficulty whose box was ticked at the end of
// any answer since the last ledger change. Each step names the box ticked for the answer
// (0: none) and whether it is right.
TEST_F(AnswerTest, PointsRule) {
    struct Step {
        int box;
        bool right;
    };
    struct Case {
        const char* name;
        int startBox;
        std::vector<Step> steps;
        int punktwert;
        int held;
        int score;
    };
    const Case cases[] = {
        {"noch schwerer, switched to leicht before the third",
         3,
         {{3, true}, {3, true}, {1, true}},
         6,
         1,
         6},
        {"leicht after the first, then noch schwerer",
         1,
         {{1, true}, {3, true}, {3, true}},
         3,
         1,
         3},
        {"schwerer all along", 2, {{2, true}, {2, true}, {2, true}}, 4, 1, 4},
        {"first answer of the program wrong, no flag yet", 2, {{2, false}}, 0, 0, 0},
        {"no box ever ticked: awards book nothing",
         0,
         {{0, true}, {0, true}, {0, true}, {0, true}, {0, true}, {0, true}},
         0,
         2,
         0},
        {"a loss counts the box at the end of the answer before it",
         3,
         {{3, true}, {3, true}, {3, true}, {1, false}},
         -6,
         0,
         0},
        {"nur positive counts like leicht", 4, {{4, true}, {3, true}, {3, true}}, 3, 1, 3},
        {"a harder box never replaces an easier one",
         1,
         {{1, false}, {1, true}, {3, true}, {2, true}},
         3,
         1,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        start(c.startBox);
        for (const Step& s : c.steps) {
            choose(s.box);
            s.right ? right() : wrong();
        }
        EXPECT_EQ(punktwert, c.punktwert);
        EXPECT_EQ(smailiezahl, c.held);
        EXPECT_EQ(punktestand, c.score);
    }
}

// A switch of difficulty between two ledger changes: the next award, and the next loss, are
// worth the points of the easier of the two boxes ("nur positive" counts like "leicht"), never
// of the harder one, whichever way the switch goes.
TEST_F(AnswerTest, PointsAfterEverySwitchOfDifficulty) {
    const int points[] = {0, 3, 4, 6, 3}; // by box number
    for (int from = 1; from <= 4; ++from) {
        for (int to = 1; to <= 4; ++to) {
            if (to == from) continue;
            const int easier = std::min(points[from], points[to]);
            SCOPED_TRACE(testing::Message() << "box " << from << " then box " << to);

            // A fresh program, the first award at "from", then the switch to "to".
            const auto firstAwardThenSwitch = [&] {
                restart();
                start(from);
                right();
                right();
                right();
                ASSERT_EQ(punktwert, points[from]);
                choose(to);
            };

            // Three right answers at "to".
            firstAwardThenSwitch();
            right();
            right();
            right();
            EXPECT_EQ(smailiezahl, 2);
            EXPECT_EQ(punktwert, easier) << "award";
            EXPECT_EQ(form1->smailiepunkte[2], easier);
            EXPECT_EQ(punktestand, points[from] + easier);

            // One right answer at "to", then a wrong one.
            firstAwardThenSwitch();
            right();
            wrong();
            EXPECT_EQ(smailiezahl, 0);
            EXPECT_EQ(punktwert, -easier) << "loss";
            EXPECT_EQ(punktestand, 0);
        }
    }
}

// After row 10 "fertig" gives way to "weiter" and no new row is written.
TEST_F(AnswerTest, TenthAnswerEndsTheRound) {
    start(1);
    for (int n = 0; n < 9; ++n)
        right();
    const std::string row10 = form1->aufgabe[10]->caption();
    form1->eingabe[10]->setText(runtime::IntToStr(ergebnis));
    qt::button(*form1->fertig)->click();
    EXPECT_EQ(zeilennr, 11);
    EXPECT_FALSE(form1->fertig->visible());
    EXPECT_TRUE(form1->weiter->visible());
    EXPECT_EQ(form1->aufgabe[10]->caption(), row10);
    EXPECT_EQ(anzahl, 10);
}

// The third right answer paints a smiley in slot 1; a wrong answer erases it again.
TEST_F(AnswerTest, AwardPaintsAndLossErases) {
    start(1);
    const raster::Point slot = slotOrigin(1);
    const auto forehead = [&] {
        return qt::surface(*form1).image().pixel(slot.x + 16, slot.y + 5);
    };
    right();
    right();
    EXPECT_EQ(forehead(), colorToRgb(clBtnFace));
    right();
    EXPECT_EQ(forehead(), colorToRgb(clYellow));
    EXPECT_EQ(form1->smailiepunkte[1], 3);
    wrong();
    EXPECT_EQ(forehead(), colorToRgb(clBtnFace));
    EXPECT_EQ(punktestand, 0);
}

} // namespace
