// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The smiley painter: the canvas state that each level leaves, decorations
// that inherit the pen when the face is skipped, levels without decoration, the point rules,
// and the reference pictures of tests/data/gdi-reference as golden data.
//
// The reference pictures were drawn by Wine's GDI. Where our pixels differ, the differences are
// pinned in known-differences.txt, so that any other change fails. They are, by level:
// - every level showing the face's eyes: the top and bottom rows of the 4 x 7 eyes, which Wine
//   leaves out (it skips the walk's tip-completing step); the rules draw them.
// - 14, 15, 24, 30, 31: wide-pen arcs. The rules stroke the arc path up to and including its end
//   pixel (the first outline pixel at or past the end ray) with a round cap; Wine stops about
//   one outline pixel earlier.
// - 20 and 30: the 15 x 7 bow-tie ellipses and the 8 x 11 bobble, where Wine's ellipse is not
//   the midpoint walk of the rules (one pixel further out in the second rows from the tips).
// - 29: one pixel, (16, 16), at the lower right of the 3-wide ring of the eye patch, where a
//   diagonal step of the outline gets a wider band from the rules than from Wine.
#include "raster/canvas.h"
#include "rewards/decorations.h"
#include "rewards/smiley.h"
#include "vcl/canvas.h"
#include "vcl/forms.h"
#include "vcl/qt/qt.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace rechnolo;
using vcl::TBrushStyle;
using vcl::TColor;

namespace {

constexpr int origin = 30;

// A form's canvas over 100 x 100 pixels of its surface, as the window paints the ring.
struct Canvas {
    vcl::TForm form;
    vcl::TCanvas& canvas;
    Canvas() : canvas(*form.Canvas) {
        form.setClientSize(100, 100);
        form.setColor(vcl::clBtnFace);
        setAfterFaceState(canvas);
    }
    // The client area alone: the surface may keep more room than the client size asks.
    QImage image() const { return vcl::qt::surface(form).image().copy(0, 0, 100, 100); }
};

struct State {
    TColor pen;
    TColor brush;
    TBrushStyle style;
};

// The state each level leaves after a face (pen width 1 in every row).
State expectedState(int stufe) {
    using enum TBrushStyle;
    switch (stufe) {
    case 2:
        return {vcl::clGreen, vcl::clGreen, bsSolid};
    case 5:
        return {vcl::clBlack, vcl::clWhite, bsClear};
    case 7:
        return {vcl::clBlack, vcl::clHotLight, bsSolid};
    case 13:
        return {vcl::clMaroon, vcl::clMaroon, bsSolid};
    case 14:
        return {vcl::clBlack, vcl::clWhite, bsSolid};
    case 15:
        return {vcl::rgb(0xDD, 0xA8, 0x34), vcl::clBlack, bsSolid};
    case 18:
        return {vcl::clBlack, vcl::clBlue, bsSolid};
    case 25:
        return {vcl::clBlack, vcl::clYellow, bsSolid};
    case 30:
        return {vcl::clBlack, vcl::clWhite, bsSolid};
    default:
        return {vcl::clBlack, vcl::clBlack, bsSolid};
    }
}

} // namespace

// After the face, and with the face skipped from the state a face leaves, every level leaves the
// state of the table; the width is 1 whenever a smiley ends.
TEST(Smiley, CanvasStateLeftByEachLevel) {
    for (int smailiezahl : {1, 64, 65, 80}) {
        for (int stufe = -2; stufe <= 34; ++stufe) {
            Canvas c;
            paintSmiley(c.canvas, origin, origin, stufe, smailiezahl);
            const State expected = expectedState(stufe);
            SCOPED_TRACE(testing::Message()
                         << "stufe " << stufe << ", smailiezahl " << smailiezahl);
            EXPECT_EQ(c.canvas.Pen.color(), expected.pen);
            EXPECT_EQ(c.canvas.Brush.color(), expected.brush);
            EXPECT_EQ(c.canvas.Brush.style(), expected.style);
            EXPECT_EQ(c.canvas.Pen.width(), 1);
        }
    }
}

// The face sets brush style, pen and brush colour before drawing: a clear brush or a coloured
// pen left by an earlier drawing does not show; only the pen width is inherited.
TEST(Smiley, FaceStartsFromItsOwnSettings) {
    Canvas plain;
    paintSmiley(plain.canvas, origin, origin, 0, 1);
    Canvas messy;
    messy.canvas.Pen.setColor(vcl::clMaroon);
    messy.canvas.Brush.setStyle(TBrushStyle::bsClear);
    paintSmiley(messy.canvas, origin, origin, 0, 1);
    EXPECT_EQ(plain.image(), messy.image());
}

// Levels 0, 32 and -1 (and any value outside 1..31) draw the face alone; smailiezahl 64 draws
// the face and 65 skips it.
TEST(Smiley, LevelsWithoutDecorationDrawTheFaceAlone) {
    Canvas face;
    paintFace(face.canvas, origin, origin);
    for (int stufe : {0, 32, -1, 33, 1000, -1000}) {
        Canvas c;
        paintSmiley(c.canvas, origin, origin, stufe, 1);
        EXPECT_EQ(c.image(), face.image()) << stufe;
    }
    Canvas at64;
    paintSmiley(at64.canvas, origin, origin, 0, 64);
    EXPECT_EQ(at64.image(), face.image());
    Canvas at65;
    paintSmiley(at65.canvas, origin, origin, 0, 65);
    EXPECT_EQ(at65.image(), Canvas().image());
}

// Decorations 4, 6, 10, 14, 17, 22, 25 and the curls of 11 set no pen colour: after a face they
// draw in black, with the face skipped in the pen colour that the previous drawing left.
// 11's curls and 17's ear pieces are also filled with the previous brush.
TEST(Smiley, DecorationsInheritThePenWhenTheFaceIsSkipped) {
    const QRgb maroon = vcl::colorToRgb(vcl::clMaroon);
    const QRgb fuchsia = vcl::colorToRgb(vcl::clFuchsia);
    auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    for (int stufe : {4, 6, 10, 11, 14, 17, 22, 25}) {
        Canvas skipped;
        skipped.canvas.Pen.setColor(vcl::clMaroon);
        skipped.canvas.Brush.setColor(vcl::clFuchsia);
        paintSmiley(skipped.canvas, origin, origin, stufe, 65);
        EXPECT_GT(count(skipped.image(), maroon), 0) << stufe;
        EXPECT_EQ(count(skipped.image(), vcl::colorToRgb(vcl::clBlack)), 0) << stufe;

        Canvas drawn;
        drawn.canvas.Pen.setColor(vcl::clMaroon);
        paintSmiley(drawn.canvas, origin, origin, stufe, 1);
        EXPECT_EQ(count(drawn.image(), maroon), 0) << stufe;
    }
    for (int stufe : {11, 17}) {
        Canvas skipped;
        skipped.canvas.Brush.setColor(vcl::clFuchsia);
        paintSmiley(skipped.canvas, origin, origin, stufe, 65);
        EXPECT_GT(count(skipped.image(), fuchsia), 0) << stufe;
    }
    // After decoration 5 the brush is clear, so 11's curls are outlines only.
    Canvas chain;
    paintSmiley(chain.canvas, origin, origin, 5, 65);
    const QImage before = chain.image();
    paintSmiley(chain.canvas, origin, origin, 11, 65);
    EXPECT_EQ(chain.image().pixel(origin + 20, origin), before.pixel(origin + 20, origin));
}

// The point rules give the listed points; 16 + 15 cos 120 deg is a half and goes to 8.
TEST(Smiley, PointRulesGiveTheListedPoints) {
    EXPECT_EQ(circlePoint(16, 16, 15, 16, 120), (raster::Point{8, 2}));
    const std::vector<raster::Point> hair = {
        {22, 31}, {24, 30}, {26, 29}, {27, 27}, {29, 26}, {30, 24}, {31, 22}, {31, 20}, {32, 18},
        {32, 16}, {32, 14}, {31, 12}, {31, 10}, {30, 8},  {29, 6},  {27, 5},  {26, 3},  {24, 2},
        {22, 1},  {20, 1},  {18, 0},  {16, 0},  {14, 0},  {12, 1},  {10, 1},  {8, 2},   {6, 3},
        {5, 5},   {3, 6},   {2, 8},   {1, 10},  {1, 12},  {0, 14},  {0, 16},  {0, 18},  {1, 20},
        {1, 22},  {2, 24},  {3, 26},  {5, 27},  {6, 29},  {8, 30},  {10, 31}};
    for (int k = -9; k <= 33; ++k)
        EXPECT_EQ(circlePoint(16, 16, 16, 16, 7.5 * k), hair[std::size_t(k + 9)]) << k;
    const std::vector<std::pair<raster::Point, raster::Point>> spikes = {
        {{25, 6}, {29, 1}},  {{23, 4}, {26, -1}}, {{20, 3}, {22, -3}}, {{17, 2}, {18, -4}},
        {{15, 2}, {14, -4}}, {{12, 3}, {10, -3}}, {{9, 4}, {6, -1}},   {{7, 6}, {3, 1}}};
    for (int k = 4; k <= 11; ++k) {
        EXPECT_EQ(circlePoint(16, 16, 14, 14, 12 * k), spikes[std::size_t(k - 4)].first) << k;
        EXPECT_EQ(circlePoint(16, 16, 20, 20, 12 * k), spikes[std::size_t(k - 4)].second) << k;
    }
    const std::vector<raster::Point> curls = {{33, 16}, {32, 11}, {29, 6}, {25, 2}, {20, 0},
                                              {14, 0},  {9, 2},   {5, 6},  {2, 11}, {1, 16}};
    for (int k = 0; k <= 9; ++k)
        EXPECT_EQ(circlePoint(17, 16, 16, 16, 20 * k), curls[std::size_t(k)]);
    const std::vector<raster::Point> strands = {{14, 0}, {11, 1}, {8, 2},  {5, 4},
                                                {3, 7},  {1, 9},  {0, 13}, {0, 16}};
    const std::vector<raster::Point> strokes = {{8, 2},  {5, 5},  {3, 8},  {2, 12},
                                                {1, 16}, {2, 20}, {3, 24}, {5, 27}};
    for (int k = 8; k <= 15; ++k) {
        EXPECT_EQ(circlePoint(16, 16, 16, 16, 12 * k), strands[std::size_t(k - 8)]) << k;
        EXPECT_EQ(circlePoint(16, 16, 15, 16, 15 * k), strokes[std::size_t(k - 8)]) << k;
    }
    const std::vector<raster::Point> right = {{24, 30}, {27, 27}, {30, 24}, {31, 20},
                                              {32, 16}, {31, 12}, {30, 8},  {27, 5}};
    for (int k = 20; k <= 27; ++k)
        EXPECT_EQ(circlePoint(16, 16, 16, 16, 15 * k), right[std::size_t(k - 20)]);
    const std::vector<std::pair<int, raster::Point>> tufts = {
        {0, {33, 16}}, {1, {33, 13}},  {2, {32, 11}},  {16, {2, 11}}, {17, {1, 13}},
        {18, {1, 16}}, {26, {14, 32}}, {27, {17, 32}}, {28, {20, 32}}};
    for (auto [k, p] : tufts)
        EXPECT_EQ(circlePoint(17, 16, 16, 16, 10 * k), p) << k;
}

// A smiley far outside the surface leaves no trace.
TEST(Smiley, FarOutsideLeavesNoTrace) {
    for (int stufe = 0; stufe <= 31; ++stufe) {
        Canvas c;
        paintSmiley(c.canvas, -60, -60, stufe, 1);
        EXPECT_EQ(c.image(), Canvas().image()) << stufe;
    }
}

// Our pictures equal the reference pictures except for exactly the pinned pixels.
TEST(Smiley, MatchesTheReferencePicturesUpToThePinnedDifferences) {
    using Pixel = std::tuple<int, int, int>; // level, dx, dy
    std::map<Pixel, std::pair<QRgb, QRgb>> pinned;
    QFile file(testsupport::sourcePath("tests/data/gdi-reference/known-differences.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        pinned[{f[0].toInt(), f[1].toInt(), f[2].toInt()}] = {
            0xFF000000u | f[3].toUInt(nullptr, 16), 0xFF000000u | f[4].toUInt(nullptr, 16)};
    }
    for (int level = 0; level <= 33; ++level) {
        const QString name = QStringLiteral("tests/data/gdi-reference/level_%1.png")
                                 .arg(level, 2, 10, QLatin1Char('0'));
        const QImage reference =
            QImage(testsupport::sourcePath(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(reference.size(), QSize(100, 100)) << name.toStdString();
        Canvas c;
        paintSmiley(c.canvas, origin, origin, level, 1);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb ours = c.image().pixel(x, y);
                const QRgb theirs = reference.pixel(x, y);
                const auto it = pinned.find({level, x - origin, y - origin});
                if (it == pinned.end()) {
                    EXPECT_EQ(ours, theirs)
                        << "level " << level << " at (" << x - origin << ", " << y - origin << ")";
                } else {
                    EXPECT_EQ(ours, it->second.first) << "level " << level << " pinned pixel";
                    EXPECT_EQ(theirs, it->second.second) << "level " << level << " pinned pixel";
                }
            }
    }
}

// The core's buffer canvas paints every level, and a slot erased over it, with the same pixels
// as a form's canvas: pictures made without a window stand for what the window shows.
TEST(Smiley, BufferCanvasPaintsTheSamePixelsAsTheFormCanvas) {
    const auto differing = [](const raster::BufferCanvas& core, const QImage& form) {
        EXPECT_EQ(core.width(), form.width());
        EXPECT_EQ(core.height(), form.height());
        int n = 0;
        for (int y = 0; y < std::min(core.height(), form.height()); ++y)
            for (int x = 0; x < std::min(core.width(), form.width()); ++x)
                n += core.pixel(x, y) != form.pixel(x, y);
        return n;
    };
    for (int level = 0; level <= 33; ++level) {
        for (int smailiezahl : {1, 65}) {
            Canvas form;
            raster::BufferCanvas core(100, 100, vcl::clBtnFace);
            setAfterFaceState(core);
            paintSmiley(form.canvas, origin, origin, level, smailiezahl);
            paintSmiley(core, origin, origin, level, smailiezahl);
            EXPECT_EQ(differing(core, form.image()), 0)
                << "level " << level << ", smailiezahl " << smailiezahl;
        }
    }
    Canvas form;
    raster::BufferCanvas core(100, 100, vcl::clBtnFace);
    for (raster::ShapeCanvas* canvas : {static_cast<raster::ShapeCanvas*>(&form.canvas),
                                        static_cast<raster::ShapeCanvas*>(&core)}) {
        paintSmiley(*canvas, origin, origin, 15, 1);
        eraseSlot(*canvas, origin + 2, origin + 3, 15);
    }
    EXPECT_EQ(differing(core, form.image()), 0) << "level 15 erased over";
}
