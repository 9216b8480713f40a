// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the keyboard focus goes when the focused "Start" or "weiter" hides itself, on the real
// program under an X server: to the window itself, so that the Enter and Space a pupil presses
// after typing press nothing. The program lives on, the counters stand, and a click into the
// field and "fertig" judge as before.
#include "layout.h"
#include "xvfb.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ClientPixels;
using testsupport::place;

const QString seed = QStringLiteral("20240611");
constexpr QRgb buttonFace = 0xF0F0F0;
constexpr QRgb red = 0xFF0000;
constexpr QRgb white = 0xFFFFFF;

const QRect checkBox1 = place("check-leicht");
const QRect startButton = place("start");
const QRect fertigButton = place("fertig");
const QRect weiterButton = place("weiter");
const QRect endeButton = place("ende");
const QRect counters = place("answered-count").united(place("right-count")).united(
    place("streak-count"));

QRect answerField(int row) {
    return place("answer-1", row);
}
QRect verdict(int row) {
    return place("verdict-1", row);
}

bool shown(const ClientPixels& p, const QRect& button) {
    return p.count(button, [](QRgb c) { return c != buttonFace; }) > 100;
}
// The field is shown and empty: white inside, with nothing typed into it.
bool emptyField(const ClientPixels& p, int row) {
    const QRect inside = answerField(row).adjusted(6, 6, -6, -6);
    return p.count(inside, white) == inside.width() * inside.height();
}

class XvfbFocusTest : public testsupport::XvfbTest {
  protected:
    QImage waitFor(const char* what, const std::function<bool(const ClientPixels&)>& check) {
        QImage screen;
        if (!server.waitForScreen([&](const QImage& image) { return check(pixels(image)); },
                                  &screen)) {
            screen.save(testsupport::binaryPath("xvfb-focus-failure.png"));
            ADD_FAILURE() << "the window did not show " << what << " within 5 s";
        }
        return screen;
    }
    bool clickOn(const QRect& place) { return click(place.center()); }

    // Typing, Enter and Space right after a button hid itself: none of them reaches a control.
    // The program keeps running, nothing is typed into the open row and the counters stand.
    void typeEnterAndSpace(int openRow) {
        const QImage before = waitFor("the open row", [openRow](const ClientPixels& p) {
            return emptyField(p, openRow);
        });
        ASSERT_TRUE(server.type(QStringLiteral("42")));
        ASSERT_TRUE(server.key(QStringLiteral("Return")));
        ASSERT_TRUE(server.key(QStringLiteral("space")));
        ASSERT_FALSE(program->waitForExit(1000)) << "Enter or Space ended the program";
        const QImage after = waitFor("the open row after Enter and Space",
                                     [openRow](const ClientPixels& p) {
                                         return p.count(answerField(openRow), white) > 0;
                                     });
        const ClientPixels was = pixels(before), is = pixels(after);
        EXPECT_TRUE(emptyField(is, openRow)) << "the typed digits reached the row's field";
        for (int y = counters.top(); y <= counters.bottom(); ++y)
            for (int x = counters.left(); x <= counters.right(); ++x)
                ASSERT_EQ(was.at(x, y), is.at(x, y)) << "a counter changed at " << x << "," << y;
        EXPECT_TRUE(shown(is, fertigButton)) << "\"fertig\" is gone";
    }

    // A click into the field, the answer, and "fertig": the row is judged right on red.
    void answer(int row, const QString& value) {
        ASSERT_TRUE(clickOn(answerField(row)));
        ASSERT_TRUE(server.type(value));
        ASSERT_TRUE(clickOn(fertigButton));
        waitFor("the row judged right", [row](const ClientPixels& p) {
            return p.count(verdict(row), red) > verdict(row).width() * verdict(row).height() / 3;
        });
    }
};

TEST_F(XvfbFocusTest, EnterAndSpaceAfterStartAndAfterWeiterPressNothing) {
    const QStringList values = testsupport::generatedValues(QStringLiteral("1"), 11, seed);
    ASSERT_EQ(values.size(), 11);
    QProcessEnvironment seeded;
    seeded.insert(QStringLiteral("VCL_RANDSEED"), seed);
    ASSERT_TRUE(launch(seeded));

    ASSERT_TRUE(clickOn(checkBox1));
    waitFor("Start", [](const ClientPixels& p) { return shown(p, startButton); });
    ASSERT_TRUE(clickOn(startButton));
    typeEnterAndSpace(1);
    if (HasFatalFailure()) return;
    for (int row = 1; row <= 10; ++row) {
        answer(row, values[row - 1]);
        if (HasFatalFailure()) return;
    }

    waitFor("weiter", [](const ClientPixels& p) { return shown(p, weiterButton); });
    ASSERT_TRUE(clickOn(weiterButton));
    typeEnterAndSpace(1);
    if (HasFatalFailure()) return;
    answer(1, values[10]);

    ASSERT_TRUE(clickOn(endeButton));
    expectCleanExit("Ende was clicked");
}

} // namespace
