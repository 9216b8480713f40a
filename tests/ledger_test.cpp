// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reward ledger and its ring of slots, the hidden fill switch and the completion screen.
#include "program_fixture.h"

#include "rewards/slots.h"
#include "vcl/canvas.h"
#include "vcl/qt/qt.h"

#include <QScrollArea>

#include <numeric>

using namespace rechnolo;
using namespace vcl;

namespace {

const std::uint32_t buttonFace = colorToRgb(clBtnFace);
const std::uint32_t yellow = colorToRgb(clYellow);

class LedgerTest : public testsupport::ProgramTest {
  protected:
    void award(int points) {
        smailiezahl = smailiezahl + 1;
        punktwert = points;
        form1->bilder();
    }
    void loss(int points) {
        if (smailiezahl > 0) smailiezahl = smailiezahl - 1;
        punktwert = -points;
        form1->bilder();
    }
    std::uint32_t pixel(int x, int y) const { return vcl::qt::surface(*form1).image().pixel(x, y); }
    // The forehead of a face painted at slot i is yellow; an erased slot is button face there.
    bool faceAt(int i) const {
        const raster::Point o = slotOrigin(i);
        return pixel(o.x + 16, o.y + 5) == yellow;
    }
    bool slotEmpty(int i) const {
        const raster::Point o = slotOrigin(i);
        for (int y = o.y - 8; y <= o.y + 43; ++y)
            for (int x = o.x - 10; x <= o.x + 42; ++x)
                if (pixel(x, y) != buttonFace) return false;
        return true;
    }
    int bookedSum() const {
        int sum = 0;
        for (int k = 1; k <= 69; ++k)
            sum += form1->smailiepunkte[k];
        return sum;
    }
    void fillSwitch() { form1->CheckBox5->setChecked(!form1->CheckBox5->checked()); }
};

TEST_F(LedgerTest, SlotRingRunsAnticlockwiseFromTheTopRight) {
    const struct {
        int slot;
        raster::Point origin;
    } cases[] = {
        {1, {961, 11}},  {5, {761, 11}},   {20, {11, 11}},   {21, {11, 61}},  {32, {11, 611}},
        {33, {11, 661}}, {52, {961, 661}}, {53, {961, 611}}, {64, {961, 61}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotOrigin(c.slot), c.origin) << c.slot;
}

TEST_F(LedgerTest, FirstAwardBooksAndPaintsSlotOne) {
    // Something stale in slot 2 is erased by the ring repaint.
    vcl::qt::surface(*form1).image().setPixel(911 + 16, 11 + 5, yellow);
    award(3);
    EXPECT_EQ(form1->smailiepunkte[1], 3);
    EXPECT_EQ(punktestand, 3);
    EXPECT_EQ(stufe, 0);
    EXPECT_EQ(form1->smailiestufe[1], 0);
    EXPECT_TRUE(faceAt(1));
    for (int i = 2; i <= 64; ++i)
        EXPECT_TRUE(slotEmpty(i)) << i;
}

TEST_F(LedgerTest, FiveAwardsReachLevelOneAndALossTakesTheLastAway) {
    for (int n = 0; n < 5; ++n)
        award(3);
    EXPECT_EQ(punktestand, 15);
    EXPECT_EQ(stufe, 1);
    EXPECT_EQ(form1->smailiestufe[5], 1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(form1->smailiestufe[k], 0) << k;
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(faceAt(i)) << i;

    // The amount of a loss is not used: the points booked for the removed smiley leave.
    loss(6);
    EXPECT_EQ(smailiezahl, 4);
    EXPECT_EQ(punktestand, 12);
    EXPECT_EQ(form1->smailiepunkte[5], 0);
    EXPECT_EQ(form1->smailiestufe[4], 0);
    EXPECT_TRUE(slotEmpty(5));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(faceAt(i)) << i << " stays as it was";
}

TEST_F(LedgerTest, LossWithNoSmileyHeldErasesTheRing) {
    vcl::qt::surface(*form1).image().setPixel(11 + 16, 661 + 5, yellow);
    loss(3);
    EXPECT_EQ(smailiezahl, 0);
    EXPECT_EQ(punktestand, 0);
    EXPECT_EQ(form1->smailiestufe[0], 0);
    for (int i = 1; i <= 64; ++i)
        EXPECT_TRUE(slotEmpty(i)) << i;
}

// When the last smiley left has level 15, every erase is the wide one: it reaches x + 57.
TEST_F(LedgerTest, LevelFifteenWidensEveryErase) {
    const raster::Point corner = slotOrigin(52); // nothing lies right of slot 52 on the bottom row
    const QPoint mark(corner.x + 50, corner.y + 10);
    for (int n = 0; n < 31; ++n)
        award(6);
    ASSERT_EQ(form1->smailiestufe[31], 15);
    ASSERT_EQ(stufe, 15);
    vcl::qt::surface(*form1).image().setPixel(mark, yellow);
    award(6); // smiley 32 has level 15 too
    EXPECT_EQ(pixel(mark.x(), mark.y()), buttonFace);

    vcl::qt::surface(*form1).image().setPixel(mark, yellow);
    for (int n = 0; n < 2; ++n)
        award(6); // level 16 now: the narrow erase
    EXPECT_EQ(pixel(mark.x(), mark.y()), yellow);
}

TEST_F(LedgerTest, SixtyFifthAwardOpensTheCompletionWindow) {
    for (int n = 0; n < 64; ++n)
        award(6);
    EXPECT_EQ(form1->smailiestufe[64], 31);
    EXPECT_FALSE(vcl::qt::window(*form2)->isVisible());
    award(6);
    EXPECT_TRUE(vcl::qt::window(*form2)->isVisible());
    EXPECT_EQ(vcl::qt::window(*form2)->geometry(), QRect(59, 70, 890, 600));
    EXPECT_EQ(std::tuple(posx, posy, stufe, punktestand), std::tuple(12, 15, 0, 390));
    EXPECT_EQ(form1->smailiepunkte[65], 6);
}

// The fill switch books 65 smileys of 6 points on every toggle and opens the completion
// window; a second toggle gives the same ring. Wrong answers afterwards erase slot 64 only
// at the third.
TEST_F(LedgerTest, HiddenFillSwitch) {
    fillSwitch();
    EXPECT_EQ(smailiezahl, 66);
    EXPECT_EQ(punktestand, 390);
    EXPECT_EQ(punktwert, 6);
    EXPECT_EQ(stufe, 0);
    for (int k = 1; k <= 65; ++k)
        EXPECT_EQ(form1->smailiepunkte[k], 6) << k;
    for (int k = 66; k <= 69; ++k)
        EXPECT_EQ(form1->smailiepunkte[k], 0) << k;
    for (int k = 1; k <= 64; ++k)
        EXPECT_EQ(form1->smailiestufe[k], (6 * k - 1) / 12) << k;
    EXPECT_TRUE(vcl::qt::window(*form2)->isVisible());
    const QImage ring = vcl::qt::surface(*form1).image().copy();

    fillSwitch();
    EXPECT_EQ(smailiezahl, 66);
    EXPECT_EQ(punktestand, 390);
    EXPECT_EQ(vcl::qt::surface(*form1).image(), ring);

    const raster::Point slot64 = slotOrigin(64);
    const auto slot64Drawn = [&] {
        return vcl::qt::surface(*form1).image().copy(slot64.x, slot64.y, 32, 32) !=
               QImage(32, 32, QImage::Format_RGB32).copy();
    };
    ASSERT_FALSE(slotEmpty(64));
    loss(6);
    loss(6);
    EXPECT_EQ(smailiezahl, 64);
    EXPECT_FALSE(slotEmpty(64));
    EXPECT_TRUE(slot64Drawn());
    loss(6);
    EXPECT_TRUE(slotEmpty(64));
    EXPECT_FALSE(slotEmpty(63));
}

// However far awards and losses drive the count, the ledger stays inside its tables, keeps
// the score equal to what it booked, and never lets the score go below 0.
TEST_F(LedgerTest, CountFarBeyondTheTablesStaysInside) {
    for (int n = 0; n < 150; ++n) {
        award(4);
        ASSERT_EQ(punktestand, bookedSum()) << "award " << n + 1;
    }
    EXPECT_EQ(smailiezahl, 150);
    EXPECT_EQ(punktestand, 69 * 4);
    for (int n = 0; n < 200; ++n) {
        loss(4);
        ASSERT_EQ(punktestand, bookedSum()) << "loss " << n + 1;
        ASSERT_GE(punktestand, 0);
    }
    EXPECT_EQ(smailiezahl, 0);
    EXPECT_EQ(punktestand, 0);
    for (int i = 1; i <= 64; ++i)
        EXPECT_TRUE(slotEmpty(i)) << i;
    award(3);
    EXPECT_EQ(punktestand, 3) << "the ledger keeps working";
    EXPECT_TRUE(faceAt(1));
}

// A loss of 0 points (no difficulty flag was ever set) takes nothing away and paints nothing.
TEST_F(LedgerTest, ZeroChangeIsALossWithNothingToTake) {
    smailiezahl = 1;
    punktwert = 0;
    form1->bilder();
    EXPECT_EQ(punktestand, 0);
    EXPECT_EQ(form1->smailiepunkte[1], 0);
    EXPECT_TRUE(slotEmpty(1));
}

// The completion screen: painted twice it gives the same picture; it is shown without being
// raised when already visible, and the fill switch hides it first.
TEST_F(LedgerTest, CompletionScreen) {
    int shows = 0;
    struct ShowCounter : QObject {
        int& count;
        explicit ShowCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++count;
            return false;
        }
    } counter(shows);
    vcl::qt::window(*form2)->installEventFilter(&counter);

    form1->endsmailie();
    EXPECT_TRUE(vcl::qt::window(*form2)->isVisible());
    EXPECT_EQ(vcl::qt::window(*form2)->geometry(), QRect(59, 70, 890, 600));
    EXPECT_EQ(std::pair(posx, posy), std::pair(12, 15));
    const QImage first = vcl::qt::surface(*form2).image().copy(0, 0, 890, 600);
    const auto at = [&](int x, int y) { return first.pixel(x, y); };
    EXPECT_EQ(at(300, 60), yellow) << "face";
    EXPECT_EQ(at(228, 222), colorToRgb(clBlack)) << "left eye";
    EXPECT_EQ(at(372, 222), colorToRgb(clBlack)) << "right eye";
    EXPECT_EQ(at(5, 5), buttonFace);
    int blue = 0;
    for (int y = 445; y < 600; ++y)
        for (int x = 382; x < 890; ++x)
            blue += at(x, y) == colorToRgb(clBlue);
    EXPECT_GT(blue, 1000) << "\"Fertig!\" in large blue letters";

    const TCanvas& canvas = *form2->Canvas;
    EXPECT_EQ(canvas.Pen.color(), clBlack);
    EXPECT_EQ(canvas.Pen.width(), 1);
    EXPECT_EQ(canvas.Brush.style(), TBrushStyle::bsClear);
    EXPECT_EQ(canvas.Font.name, "ArialBlack");
    EXPECT_EQ(canvas.Font.color, clBlue);

    form1->endsmailie();
    EXPECT_EQ(vcl::qt::surface(*form2).image().copy(0, 0, 890, 600), first);
    EXPECT_EQ(shows, 1) << "already visible: not shown again";

    fillSwitch();
    EXPECT_TRUE(vcl::qt::window(*form2)->isVisible());
    EXPECT_EQ(shows, 2) << "hidden by the fill switch, shown anew at slot 65";
    vcl::qt::window(*form2)->removeEventFilter(&counter);
}

} // namespace
