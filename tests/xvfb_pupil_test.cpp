// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's first round on the real program under an X server: mouse clicks and typing go
// through the server, and what the program shows is read back from screenshots.
#include "layout.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using testsupport::ClientPixels;
// The same seed goes to generatedValues and, as VCL_RANDSEED, to the program. The typed values are
// right only while both use this one constant.
const QString seed = QStringLiteral("20240611");

// The alpha byte is zero, and the pixel values these are compared with must have it zero too:
// 0xFFFF0000 would not equal red.
constexpr QRgb buttonFace = 0xF0F0F0;
constexpr QRgb red = 0xFF0000;
constexpr QRgb white = 0xFFFFFF;
constexpr QRgb black = 0x000000;
constexpr QRgb blue = 0x0000FF;
constexpr QRgb lime = 0x00FF00;
constexpr QRgb yellow = 0xFFFF00;

// The places of window-layout.txt (tests/support).
using testsupport::place;
const QRect checkBox1 = place("check-leicht");
const QRect startButton = place("start");
const QRect fertigButton = place("fertig");
const QRect endeButton = place("ende");
// Rows count from 1, so row 1 goes with values[0].
QRect answerField(int row) {
    return place("answer-1", row);
}
QRect verdict(int row) {
    return place("verdict-1", row);
}
const QRect answeredCount = place("answered-count");
const QRect rightCount = place("right-count");
const QRect streakCount = place("streak-count");
const QRect slot1Cell = place("slot-1");
const QPoint slot1Face = testsupport::point("smiley-face-1");
const QPoint windowFace = testsupport::point("window-face");

QPoint centre(const QRect& r) {
    return r.center();
}

class XvfbPupilTest : public testsupport::XvfbTest {
  protected:
    // Waits until the window shows what the check expects and has stopped changing.
    QImage waitFor(const QString& what, const std::function<bool(const ClientPixels&)>& check) {
        // A timeout is a non-fatal failure: the caller still gets the last screen, which may be
        // null, and the test goes on.
        QImage screen;
        const bool seen = server.waitForScreen(
            [&](const QImage& image) { return check(pixels(image)); }, &screen);
        if (!seen) {
            saveFailure(screen);
            ADD_FAILURE() << "the window did not show " << what.toStdString() << " within 5 s";
        }
        return screen;
    }

    // The file name is fixed, so a later failure overwrites the picture of an earlier one.
    void saveFailure(const QImage& screen) {
        const QString path = testsupport::binaryPath("xvfb-pupil-failure.png");
        if (!screen.isNull() && screen.save(path))
            std::cout << "screenshot of the failure: " << path.toStdString() << std::endl;
    }

    // This overload hides the base class's click for points, so the call has to be qualified;
    // unqualified, a QPoint would find only the QRect version and not compile.
    bool click(const QRect& clientRect) { return XvfbTest::click(centre(clientRect)); }
};

bool fieldShown(const ClientPixels& p, int row) {
    // Six pixels come off each side to keep the frame out of the count. Four fifths white is
    // enough, which leaves room for a caret: of 48 by 18 pixels, 691 of 864 will do.
    const QRect inside = answerField(row).adjusted(6, 6, -6, -6);
    return p.count(inside, white) >= inside.width() * inside.height() * 8 / 10;
}

bool mostly(const ClientPixels& p, const QRect& area, QRgb colour) {
    // Two fifths is enough because the figures drawn on the background take pixels from it: an
    // area of 100 by 20 needs 800 of its 2000 in the colour.
    return p.count(area, colour) >= area.width() * area.height() * 4 / 10;
}

TEST_F(XvfbPupilTest, ThreeRightAnswersEarnASmileyAndAWrongOneTakesItAway) {
    const QStringList values = testsupport::generatedValues(QStringLiteral("1"), 3, seed);
    // Fatal, because the loop below indexes values[0] to values[2].
    ASSERT_EQ(values.size(), 3) << "rechnolo-terms gave no three values for seed "
                                << seed.toStdString();

    QProcessEnvironment seeded;
    seeded.insert(QStringLiteral("VCL_RANDSEED"), seed);
    ASSERT_TRUE(launch(seeded));

    // Before any answer none of the colours looked for below is anywhere it will be looked for.
    const QImage before = waitFor(
        "the empty window",
        [](const ClientPixels& p) { return p.at(windowFace.x(), windowFace.y()) == buttonFace; });
    {
        const ClientPixels p = pixels(before);
        // With these counts at zero, colour found in the same places later must come from the
        // answers.
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(p.count(verdict(row), red), 0) << row;
        EXPECT_EQ(p.count(answeredCount, blue), 0);
        EXPECT_EQ(p.count(rightCount, red), 0);
        EXPECT_EQ(p.count(streakCount, lime), 0);
        EXPECT_EQ(p.count(slot1Cell, yellow), 0);
        EXPECT_EQ(p.count(startButton, [](QRgb c) { return c != buttonFace; }), 0)
            << "Start is shown before a difficulty is chosen";
    }

    ASSERT_TRUE(click(checkBox1));
    // The place of the button was plain button face before the tick, so more than 100 differing
    // pixels mean that the button has been drawn.
    waitFor(QStringLiteral("the Start button after ticking leicht"), [](const ClientPixels& p) {
        return p.count(startButton, [](QRgb c) { return c != buttonFace; }) > 100;
    });
    ASSERT_TRUE(click(startButton));
    waitFor(QStringLiteral("the answer field of row 1"),
            [](const ClientPixels& p) { return fieldShown(p, 1); });

    QImage afterRight;
    // Each pass waits for the field of the next row, since the next click needs it. The third pass
    // thereby brings up row 4 for the wrong answer.
    for (int row = 1; row <= 3; ++row) {
        ASSERT_TRUE(click(answerField(row)));
        ASSERT_TRUE(server.type(values[row - 1]));
        ASSERT_TRUE(click(fertigButton));
        afterRight =
            waitFor(QStringLiteral("the verdict of row %1 and row %2").arg(row).arg(row + 1),
                    [row](const ClientPixels& p) {
                        // One red pixel is enough to end the wait; how much of the verdict is red
                        // is checked after the loop on the last screenshot.
                        return p.count(verdict(row), red) > 0 && fieldShown(p, row + 1);
                    });
    }
    afterRight.save(testsupport::binaryPath("xvfb-pupil.png"));
    {
        const ClientPixels p = pixels(afterRight);
        for (int row = 1; row <= 3; ++row)
            EXPECT_TRUE(mostly(p, verdict(row), red))
                << "row " << row << " is not judged right on red for "
                << values[row - 1].toStdString();
        EXPECT_GT(p.count(answeredCount, blue), 20) << "no blue count of answers";
        EXPECT_GT(p.count(rightCount, red), 20) << "no red count of right answers";
        EXPECT_GT(p.count(streakCount, lime), 20) << "no lime count of the streak";
        EXPECT_EQ(p.at(slot1Face.x(), slot1Face.y()), yellow)
            << "no yellow face in slot 1: #"
            << QString::number(p.at(slot1Face.x(), slot1Face.y()), 16).toStdString();
        // The left column and the top row of the cell are left out of both counts: a cell of 20 by
        // 20 is counted over 19 by 19.
        EXPECT_GT(p.count(slot1Cell.adjusted(1, 1, 0, 0), yellow), 200) << "slot 1 has no face";
        EXPECT_GT(p.count(slot1Cell.adjusted(1, 1, 0, 0), black), 30) << "the face has no outline";
        // HasFailure also reports failures from earlier in this test, including a wait that timed
        // out.
        if (HasFailure()) saveFailure(afterRight);
    }

    ASSERT_TRUE(click(answerField(4)));
    // A letter is no number, so it is wrong whatever row 4 asks, and three generated values
    // suffice.
    ASSERT_TRUE(server.type(QStringLiteral("x")));
    ASSERT_TRUE(click(fertigButton));
    const QImage afterWrong =
        waitFor(QStringLiteral("the verdict of row 4"), [](const ClientPixels& p) {
            // Row 5 opens after a wrong answer too, so its field shows that the verdict on row 4
            // is complete.
            return p.count(verdict(4), white) > 0 && fieldShown(p, 5);
        });
    {
        const ClientPixels p = pixels(afterWrong);
        EXPECT_TRUE(mostly(p, verdict(4), white)) << "row 4 is not judged wrong on white";
        EXPECT_EQ(p.count(verdict(4), red), 0);
        EXPECT_GT(p.count(verdict(4), black), 10) << "row 4 shows no value in black";
        // Here the whole cell counts, edges included: a single leftover pixel of the face fails
        // the check.
        EXPECT_EQ(p.count(slot1Cell, buttonFace), slot1Cell.width() * slot1Cell.height())
            << "slot 1 is not erased after the wrong answer";
        if (HasFailure()) saveFailure(afterWrong);
    }

    ASSERT_TRUE(click(endeButton));
    expectCleanExit("Ende was clicked");
}

} // namespace
