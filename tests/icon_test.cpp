// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon: at 32 px the ring's slot cell as the smiley painter paints it, with
// everything but the face transparent; enlarged as whole blocks of its pixels; reduced by area
// averaging with the face still recognisable.
#include "app/icon.h"
#include "rewards/smiley.h"
#include "vcl/canvas.h"
#include "vcl/qt/qt.h"

#include <gtest/gtest.h>

namespace {

using rechnolo::iconImage;

constexpr QRgb transparent = 0;

// The face as the ring paints it into slot cell (30, 30) of a button-face surface.
QImage ringCell() {
    vcl::Surface surface(QSize(100, 100), vcl::clBtnFace);
    vcl::qt::SurfaceCanvas drawing(surface);
    vcl::TCanvas& canvas = *drawing;
    rechnolo::paintSmiley(canvas, 30, 30, 0, 1);
    return surface.image().copy(30, 30, 32, 32);
}

TEST(Icon, At32PixelsIsTheRingsCellWithTheBackgroundTransparent) {
    const QImage icon = iconImage(32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    ASSERT_TRUE(icon.hasAlphaChannel());
    const QImage ring = ringCell();
    const QRgb buttonFace = vcl::colorToRgb(vcl::clBtnFace);
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                ++opaque;
                EXPECT_EQ(pixel, ring.pixel(x, y)) << "at (" << x << ", " << y << ")";
            } else {
                EXPECT_EQ(pixel, transparent) << "at (" << x << ", " << y << ")";
                EXPECT_EQ(ring.pixel(x, y), buttonFace)
                    << "transparent at (" << x << ", " << y << ") where the ring has the face";
            }
        }
    // The disc spans 31 pixels: row 0 and column 0 stay empty, and the disc's middle row and
    // column reach from 1 to 31.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(icon.pixel(i, 0), transparent);
        EXPECT_EQ(icon.pixel(0, i), transparent);
    }
    EXPECT_EQ(qAlpha(icon.pixel(1, 16)), 255);
    EXPECT_EQ(qAlpha(icon.pixel(31, 16)), 255);
    EXPECT_EQ(qAlpha(icon.pixel(16, 1)), 255);
    EXPECT_EQ(qAlpha(icon.pixel(16, 31)), 255);
    // A disc of diameter 31 covers about pi / 4 of 31 x 31 pixels.
    EXPECT_NEAR(opaque, 755, 20);
}

// From 64 px up each pixel of the 31 x 31 disc becomes a size / 32 square block, centred with
// equal transparent margins; nothing is smoothed.
TEST(Icon, EnlargementsRepeatEveryPixelOfTheFaceAsABlock) {
    const QImage cell = iconImage(32);
    for (const int size : {64, 128, 256, 100}) {
        const QImage icon = iconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        const int block = size / 32;
        const int margin = (size - 31 * block) / 2;
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int dx = x - margin, dy = y - margin;
                const bool inDisc = dx >= 0 && dy >= 0 && dx < 31 * block && dy < 31 * block;
                const QRgb expected =
                    inDisc ? cell.pixel(1 + dx / block, 1 + dy / block) : transparent;
                if (icon.pixel(x, y) != expected) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels of the " << size << " px icon";
        EXPECT_EQ(size - 31 * block - margin, size == 100 ? margin + 1 : margin) << size;
    }
}

// Smaller than 64 (but 32) the 64 px picture is reduced by area averaging: transparent corners,
// a yellow face, dark eyes, some half-covered pixels at the edge.
TEST(Icon, ReductionsKeepTheFaceRecognisable) {
    for (const int size : {16, 24, 48}) {
        const QImage icon = iconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        const int last = size - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << size << " px corner";
        // A plain spot of the face left of the left eye, then the left eye itself, in the
        // 64 px picture's coordinates scaled down.
        const auto at = [&](int x64, int y64) {
            return icon.pixel(x64 * size / 64, y64 * size / 64);
        };
        const QRgb cheek = at(12, 24);
        EXPECT_EQ(qAlpha(cheek), 255) << size;
        EXPECT_GT(qRed(cheek), 200) << size;
        EXPECT_GT(qGreen(cheek), 200) << size;
        EXPECT_LT(qBlue(cheek), 80) << size;
        const QRgb eye = at(26, 24);
        EXPECT_LT(qRed(eye), 140) << size << " px: the left eye does not show";
        int partial = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (qAlpha(icon.pixel(x, y)) != 0 && qAlpha(icon.pixel(x, y)) != 255) ++partial;
        EXPECT_GT(partial, 0) << size << " px: the edge is not smoothed";
    }
}

TEST(Icon, EverySizeOfTheThemeAndNothingForNoSize) {
    for (const int size : rechnolo::iconSizes)
        EXPECT_EQ(iconImage(size).size(), QSize(size, size));
    EXPECT_TRUE(iconImage(0).isNull());
    EXPECT_TRUE(iconImage(-5).isNull());
}

} // namespace
