// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The score stays the sum of the points booked for the smileys held, and the ring's smileys
// keep levels that have a decoration, whatever order a pupil does things in. The cases are
// those the random-input soak (soak_test.cpp) found around the hidden fill switch.
#include "program_fixture.h"

#include "vcl/qt/qt.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>

using namespace rechnolo;
using namespace vcl;

namespace {

// The pupil goes on with "weiter" after row 10.
class LedgerConsistencyTest : public testsupport::ProgramTest {
  protected:
    LedgerConsistencyTest() { afterTenth = Pupil::AfterTenth::goOn; }
    void fillSwitch() { form1->CheckBox5->setChecked(!form1->CheckBox5->checked()); }
    void start() { ASSERT_TRUE(pupil->start(1)); }
    void right() { ASSERT_TRUE(pupil->answerRight()); }
    void wrong() { ASSERT_TRUE(pupil->answerWrong()); }
    // Points booked for the smileys held, 1..smailiezahl, as far as the table reaches.
    int heldPoints() const {
        int sum = 0;
        for (int k = 1; k <= std::min<int>(smailiezahl, form1->smailiepunkte.high); ++k)
            sum += form1->smailiepunkte[k];
        return sum;
    }
};

// The fill switch leaves 6 in punktwert. A wrong answer that finds no difficulty flag set
// (none is set before the first answer) used to hand the ledger that 6, which booked a gain:
// one smiley fewer but 6 points more, and the completion window opened again.
TEST_F(LedgerConsistencyTest, AWrongAnswerAfterTheFillSwitchIsALoss) {
    fillSwitch();
    ASSERT_EQ(punktestand, 390);
    form2->Hide();
    start();
    for (int n = 1; n <= 3; ++n) {
        wrong();
        SCOPED_TRACE("wrong answer " + std::to_string(n));
        EXPECT_EQ(smailiezahl, 66 - n);
        EXPECT_EQ(punktestand, heldPoints());
        EXPECT_LE(punktwert, 0);
        for (int k = 1; k <= std::min<int>(smailiezahl, 64); ++k)
            ASSERT_LE(form1->smailiestufe[k], 31) << "smiley " << k;
        EXPECT_FALSE(qt::window(*form2)->isVisible()) << "a loss opened the completion window";
    }
    EXPECT_EQ(punktestand, 63 * 6);
}

// The fill switch starts the score again from 0 and books smileys 1..65, but counts 66 held.
// Points left in the table above 65 from before (an award at 66 after a wrong answer) then
// still counted for smiley 66, and the next wrong answer took them off the 65 smileys' score.
TEST_F(LedgerConsistencyTest, TheFillSwitchLeavesNoPointsAboveWhatItBooks) {
    fillSwitch();
    start();
    wrong(); // 65 smileys
    right();
    right();
    right(); // an award: smiley 66 with 3 points
    ASSERT_EQ(smailiezahl, 66);
    ASSERT_EQ(form1->smailiepunkte[66], 3);
    ASSERT_EQ(punktestand, 393);
    right();
    right();
    right(); // smiley 67
    ASSERT_EQ(smailiezahl, 67);

    fillSwitch();
    EXPECT_EQ(smailiezahl, 66);
    EXPECT_EQ(punktestand, 390);
    EXPECT_EQ(punktestand, heldPoints());
    for (int k = 66; k <= 69; ++k)
        EXPECT_EQ(form1->smailiepunkte[k], 0) << k;
    wrong();
    EXPECT_EQ(smailiezahl, 65);
    EXPECT_EQ(punktestand, 390) << "65 smileys of 6 points";
    EXPECT_EQ(punktestand, heldPoints());
}

} // namespace
