// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on an X server: its window, its scroll bars, the focus at start and the two
// ways of ending it that need no round to be played.
#include "xvfb.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ClientPixels;
constexpr QRgb buttonFace = 0xF0F0F0;
constexpr int clientWidth = 1149;
constexpr int clientHeight = 811;

bool isDark(QRgb c) {
    return qRed(c) < 0x80 && qGreen(c) < 0x80 && qBlue(c) < 0x80;
}

using XvfbWindowTest = testsupport::XvfbTest;

TEST_F(XvfbWindowTest, OpensWithFixedClientAreaAndBothScrollBarsAndSpaceOnEndeEndsIt) {
    ASSERT_TRUE(launch());

    EXPECT_EQ(server.xdotool({QStringLiteral("getwindowname"), window}).output().trimmed(),
              QStringLiteral("Rechnolo"));
    EXPECT_EQ(geometry.size(), QSize(clientWidth, clientHeight));

    // Painted once the empty middle of the window shows the button face.
    QImage screen;
    const bool painted = server.waitForScreen(
        [&](const QImage& image) { return pixels(image).at(300, 300) == buttonFace; }, &screen);
    ASSERT_TRUE(painted) << "the window showed no settled button face within 5 s";
    const ClientPixels shown = pixels(screen);

    // The right and the bottom strip are scroll bars, not plain window background: nearly
    // every pixel of their grooves differs from the button face, and they carry arrows.
    const QRect rightStrip(clientWidth - 20, 40, 20, 700);
    const QRect bottomStrip(40, clientHeight - 20, 1040, 20);
    auto faceFreeColumns = [&](const QRect& strip) {
        int columns = 0;
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (shown.count(QRect(x, strip.top(), 1, strip.height()),
                            [](QRgb c) { return c != buttonFace; }) >= strip.height() * 9 / 10)
                ++columns;
        return columns;
    };
    auto faceFreeRows = [&](const QRect& strip) {
        int rows = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            if (shown.count(QRect(strip.left(), y, strip.width(), 1),
                            [](QRgb c) { return c != buttonFace; }) >= strip.width() * 9 / 10)
                ++rows;
        return rows;
    };
    EXPECT_GE(faceFreeColumns(rightStrip), 8) << "no vertical scroll bar at the right edge";
    EXPECT_GE(faceFreeRows(bottomStrip), 8) << "no horizontal scroll bar at the bottom edge";
    EXPECT_GT(shown.count(QRect(clientWidth - 20, 0, 20, 30), isDark), 0)
        << "no arrow at the top of the vertical scroll bar";
    EXPECT_GT(shown.count(QRect(clientWidth - 20, clientHeight - 50, 20, 35), isDark), 0)
        << "no arrow at the bottom of the vertical scroll bar";
    EXPECT_GT(shown.count(QRect(clientWidth - 50, clientHeight - 20, 35, 20), isDark), 0)
        << "no arrow at the right end of the horizontal scroll bar";
    if (HasFailure()) {
        const QString path = testsupport::binaryPath("xvfb-window-failure.png");
        screen.save(path);
        ADD_FAILURE() << "screenshot: " << path.toStdString();
    }

    // At start the keyboard focus is on "Ende", so Space presses it.
    ASSERT_TRUE(server.focus(window));
    ASSERT_TRUE(server.key(QStringLiteral("space")));
    expectCleanExit("pressing Space right after start");
}

TEST_F(XvfbWindowTest, CloseRequestFromTheCloseBoxEndsIt) {
    ASSERT_TRUE(launch());
    ASSERT_TRUE(server.sendCloseRequest(window)) << "could not send WM_DELETE_WINDOW";
    expectCleanExit("the close request");
}

} // namespace
