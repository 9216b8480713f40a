// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Targeted practice without the window: which rule is open after each answer of a sequence,
// when rows become practice rows, the mastery rule and the hand-over to the teacher; which
// boxes can practise which rule; and that practice terms are terms on which the rule fails.
#include "runtime/runtime.h"
#include "tasks/gezielt.h"
#include "tasks/loesungsweg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rechnolo::tasks;

namespace {

const Boxes schwerer{false, true, false, false};
const Boxes nurPositive{false, false, false, true};

// One answer of a sequence: written as a practice row or not, right or wrong with its named
// rules, and what must be open afterwards.
struct Answer {
    enum Kind { Right, Wrong } kind;
    std::vector<std::string> fehler;
    const char* open; // the open rule after it ("" for none)
    bool practiceNext = false; // the next row is to be a practice row
};

// Plays the sequence: before each answer a row is written (a practice row when one is due
// and the box can practise it), then judged.
void play(Gezielt& g, const Boxes& boxes, const std::vector<Answer>& answers,
          const std::string& name) {
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Answer& a = answers[i];
        const bool practice = !g.faellig(boxes).empty();
        g.geschrieben(practice);
        g.gewertet(practice, a.kind == Answer::Right, a.fehler);
        EXPECT_EQ(g.offen(), a.open) << name << ", after answer " << i + 1;
        EXPECT_EQ(!g.faellig(boxes).empty(), a.practiceNext)
            << name << ", the row after answer " << i + 1;
    }
}

const std::vector<std::string> mmm{"minus-mal-minus"};
const std::vector<std::string> both{"minus-minus", "minus-mal-minus"};
const std::vector<std::string> sign{"vorzeichen"};
const std::vector<std::string> signFirst{"vorzeichen", "minus-mal-minus"};

TEST(Gezielt, OpeningAlternationAndMastery) {
    using A = Answer;
    const struct {
        const char* name;
        Boxes boxes;
        std::vector<Answer> answers;
    } cases[] = {
        {"right answers open nothing", schwerer, {{A::Right, {}, ""}, {A::Right, {}, ""}}},
        {"a wrong answer no rule explains opens nothing", schwerer, {{A::Wrong, {}, ""}}},
        {"the other sign alone opens nothing", schwerer, {{A::Wrong, sign, ""}}},
        {"the first rule other than the sign opens",
         schwerer,
         {{A::Wrong, signFirst, "minus-mal-minus", true}}},
        // Rows after the opening: practice, normal, practice, ...; three right on practice
        // rows close the rule.
        {"three right in a row on practice rows",
         schwerer,
         {{A::Wrong, mmm, "minus-mal-minus", true},
          {A::Right, {}, "minus-mal-minus", false}, // practice row 1
          {A::Right, {}, "minus-mal-minus", true},  // normal row
          {A::Right, {}, "minus-mal-minus", false}, // practice row 2
          {A::Right, {}, "minus-mal-minus", true},  // normal
          {A::Right, {}, "", false}}},              // practice row 3: closed
        {"one rule at a time: another named opens nothing",
         schwerer,
         {{A::Wrong, mmm, "minus-mal-minus", true},
          {A::Wrong, {"minus-minus"}, "minus-mal-minus", false},
          {A::Right, {}, "minus-mal-minus", true}}},
        {"the open rule named on a normal row starts the count again",
         schwerer,
         {{A::Wrong, mmm, "minus-mal-minus", true},
          {A::Right, {}, "minus-mal-minus", false}, // practice 1: one right
          {A::Right, {}, "minus-mal-minus", true},
          {A::Right, {}, "minus-mal-minus", false}, // practice 2: two right
          {A::Wrong, both, "minus-mal-minus", true}, // named again: count back to 0
          {A::Right, {}, "minus-mal-minus", false}, // practice 3: one right
          {A::Right, {}, "minus-mal-minus", true},
          {A::Right, {}, "minus-mal-minus", false}, // practice 4: two right
          {A::Right, {}, "minus-mal-minus", true},
          {A::Right, {}, "", false}}},              // practice 5: three right
        {"a box that cannot practise the rule lets it wait",
         nurPositive,
         {{A::Wrong, mmm, "minus-mal-minus", false}, {A::Right, {}, "minus-mal-minus", false}}},
    };
    for (const auto& c : cases) {
        Gezielt g(true);
        play(g, c.boxes, c.answers, c.name);
    }
}

// A pupil who never gets it: ten practice rows, then the rule closes, the teacher is asked,
// and the rule does not open again in this run.
TEST(Gezielt, TenPracticeRowsHandOverToTheTeacher) {
    Gezielt g(true);
    g.geschrieben(false);
    EXPECT_EQ(g.gewertet(false, false, mmm).geoeffnet, "minus-mal-minus");
    int practiceRows = 0;
    Gezielt::Nachricht last;
    for (int row = 0; row < 40 && !g.offen().empty(); ++row) {
        const bool practice = !g.faellig(schwerer).empty();
        g.geschrieben(practice);
        practiceRows += practice;
        last = g.gewertet(practice, false, practice ? mmm : std::vector<std::string>());
        if (!g.offen().empty()) {
            EXPECT_TRUE(last.lehrer.empty());
        }
    }
    EXPECT_EQ(practiceRows, Gezielt::hoechstens);
    EXPECT_EQ(last.lehrer, "minus-mal-minus");
    EXPECT_TRUE(last.sitztJetzt.empty());
    EXPECT_EQ(g.gewertet(false, false, mmm).geoeffnet, "") << "opened again";
    EXPECT_EQ(g.gewertet(false, false, {"minus-mal-minus", "minus-minus"}).geoeffnet, "")
        << "its first rule was handed over";
    EXPECT_EQ(g.gewertet(false, false, {"minus-minus"}).geoeffnet, "minus-minus");
}

// How often a rule was the first named counts with and without --gezielt; without it nothing
// opens and no row is a practice row.
TEST(Gezielt, CountsMistakesAlsoWhenOff) {
    for (const bool on : {false, true}) {
        Gezielt g(on);
        EXPECT_EQ(g.gewertet(false, false, mmm).wieOft, 1);
        EXPECT_EQ(g.gewertet(false, false, {"minus-minus"}).wieOft, 1);
        EXPECT_EQ(g.gewertet(false, true, {}).wieOft, 0);
        const Gezielt::Nachricht again = g.gewertet(false, false, both);
        EXPECT_EQ(again.fehler, "minus-minus");
        EXPECT_EQ(again.wieOft, 2);
        EXPECT_EQ(g.gewertet(false, false, mmm).wieOft, 2);
        EXPECT_EQ(g.offen().empty(), !on);
        EXPECT_EQ(g.faellig(schwerer).empty(), !on);
    }
}

// Which boxes have templates on which a rule changes the value: the positive-only terms have
// no product of negative values and no sum of a negative and a positive one.
TEST(Gezielt, BoxesThatCanPractiseARule) {
    const Boxes keine{false, false, false, false};
    const Boxes leicht{true, false, false, false};
    EXPECT_TRUE(uebbar(schwerer, "minus-mal-minus"));
    EXPECT_TRUE(uebbar(leicht, "minus-minus"));
    EXPECT_TRUE(uebbar(nurPositive, "links-nach-rechts"));
    EXPECT_TRUE(uebbar(nurPositive, "minus-umgedreht"));
    EXPECT_TRUE(uebbar(keine, "klammern-uebersehen"));
    for (const char* id : {"minus-mal-minus", "minus-mal-plus", "minus-minus", "betraege-addiert",
                           "plus-vor-minus"})
        EXPECT_FALSE(uebbar(nurPositive, id)) << id;
    EXPECT_FALSE(uebbar(keine, "minus-minus"));
    EXPECT_FALSE(uebbar(schwerer, "plus-vor-minus")) << "no template has a + after a -";
    EXPECT_FALSE(uebbar(schwerer, "keine-regel"));
}

// A practice term comes from the box and the rule changes its value; a rule the box cannot
// practise gives none within the draws, and the last term drawn is a normal one of the box.
TEST(Gezielt, PracticeTermsAreTermsOnWhichTheRuleFails) {
    runtime::RandSeed(99);
    for (const Boxes& boxes : {schwerer, nurPositive}) {
        for (const std::string& id : fehlerIds()) {
            if (!uebbar(boxes, id)) continue;
            for (int i = 0; i < 20; ++i) {
                Term last;
                const std::optional<Term> t = uebungsaufgabe(boxes, id, uebungsversuche, last);
                ASSERT_TRUE(t) << id;
                const Rechnung r(t->text);
                EXPECT_EQ(r.value(), t->value);
                EXPECT_NE(r.fehlerWert(id), std::optional<std::int64_t>(t->value))
                    << t->text << " " << id;
            }
        }
    }
    Term last;
    EXPECT_FALSE(uebungsaufgabe(nurPositive, "minus-mal-minus", 30, last));
    EXPECT_FALSE(last.text.empty());
    EXPECT_FALSE(last.text.find("(-") != std::string::npos) << "a positive-only term";
}

} // namespace
