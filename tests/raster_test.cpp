// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rasteriser against the platform's raster rules (docs/raster-rules.md): box edges, the
// one-pixel line rule with its ties, the integer ellipse, arcs on the ellipse's own pixels, wide
// pens and clipping. Pictures are small character grids: '#' pen, 'o' brush, '.' untouched.
#include "raster/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace raster;

namespace {

constexpr std::uint32_t background = 0xFF101010u;
constexpr Pen onePixel{0xFF000000u, 1};
constexpr Brush clearBrush{0, false};
constexpr Brush fill{0xFF00FF00u, true};

struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(std::size_t(w * h), background) {}
    PixelBuffer buffer() { return {pixels.data(), width, height, width}; }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    std::string text() const {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = at(x, y);
                s += c == background ? '.' : c == fill.color ? 'o' : '#';
            }
            s += '\n';
        }
        return s;
    }
    std::vector<std::pair<int, int>> lit() const {
        std::vector<std::pair<int, int>> points;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) != background) points.push_back({x, y});
        return points;
    }
};

std::string rows(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* line : lines)
        s += std::string(line) + '\n';
    return s;
}

} // namespace

// The box's right and bottom edges are excluded; the corners may come in either order.
TEST(Raster, RectangleCoversTheBoxWithoutItsRightAndBottomEdges) {
    const std::string expected = rows({
        "......",
        ".####.",
        ".#oo#.",
        ".####.",
        "......",
    });
    for (auto [x1, y1, x2, y2] :
         {std::array{1, 1, 5, 4}, std::array{5, 4, 1, 1}, std::array{1, 4, 5, 1}}) {
        Picture p(6, 5);
        const PixelRect r = rectangle(p.buffer(), x1, y1, x2, y2, onePixel, fill);
        EXPECT_EQ(p.text(), expected) << x1 << "," << y1 << " " << x2 << "," << y2;
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.top, 1);
        EXPECT_EQ(r.right, 5);
        EXPECT_EQ(r.bottom, 4);
    }
}

// A box of zero width or height draws nothing, one pixel wide draws a line, 1 x 1 nothing.
TEST(Raster, ThinRectangles) {
    Picture p(6, 6);
    EXPECT_TRUE(rectangle(p.buffer(), 2, 1, 2, 5, onePixel, fill).isEmpty());
    EXPECT_TRUE(rectangle(p.buffer(), 1, 3, 5, 3, onePixel, fill).isEmpty());
    EXPECT_TRUE(rectangle(p.buffer(), 4, 4, 5, 5, onePixel, fill).isEmpty());
    EXPECT_TRUE(ellipse(p.buffer(), 4, 4, 5, 5, onePixel, fill).isEmpty());
    rectangle(p.buffer(), 1, 1, 2, 5, onePixel, fill);
    EXPECT_EQ(p.text(), rows({"......", ".#....", ".#....", ".#....", ".#....", "......"}));
}

// Bresenham with the tie rule: an exact half goes to the upper pixel of a mostly horizontal
// line and to the left pixel of a mostly vertical one, in both directions; the end is left out.
TEST(Raster, OnePixelLinesInAllOctantsWithTies) {
    // The example of docs/raster-rules.md.
    {
        Picture p(6, 3);
        line(p.buffer(), 0, 0, 5, 2, onePixel);
        EXPECT_EQ(p.lit(),
                  (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
    }
    // Every line between points of a 13 x 13 grid against the rule written out: each step of the
    // major axis lights the pixel nearest to the ideal line, a half going to the smaller minor
    // coordinate.
    for (int x1 = 0; x1 <= 12; x1 += 3)
        for (int y1 = 0; y1 <= 12; y1 += 4)
            for (int x2 = 0; x2 <= 12; ++x2)
                for (int y2 = 0; y2 <= 12; ++y2) {
                    Picture p(13, 13);
                    line(p.buffer(), x1, y1, x2, y2, onePixel);
                    std::vector<std::pair<int, int>> expected;
                    const int dx = x2 - x1, dy = y2 - y1;
                    const bool horizontal = std::abs(dx) >= std::abs(dy);
                    const int n = horizontal ? std::abs(dx) : std::abs(dy);
                    for (int i = 0; i < n; ++i) {
                        const double t = double(i) / n;
                        const double minor = horizontal ? y1 + t * dy : x1 + t * dx;
                        const int m = int(std::ceil(minor - 0.5)); // a half goes down
                        if (horizontal)
                            expected.push_back({x1 + (dx > 0 ? i : -i), m});
                        else
                            expected.push_back({m, y1 + (dy > 0 ? i : -i)});
                    }
                    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
                        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
                    });
                    ASSERT_EQ(p.lit(), expected)
                        << "(" << x1 << "," << y1 << ")->(" << x2 << "," << y2 << ")";
                }
    Picture p(4, 4);
    EXPECT_TRUE(line(p.buffer(), 2, 2, 2, 2, onePixel).isEmpty());
}

// The example of docs/raster-rules.md: a 32 x 32 box has 8 pixels in its top and bottom rows
// (columns 12..19) and touches columns 0 and 31 in rows 12..19; the brush fills each row between
// the outline.
TEST(Raster, EllipseOf32By32) {
    Picture p(32, 32);
    ellipse(p.buffer(), 0, 0, 32, 32, onePixel, fill);
    for (int x = 0; x < 32; ++x) {
        const bool tip = x >= 12 && x <= 19;
        EXPECT_EQ(p.at(x, 0) != background, tip) << x;
        EXPECT_EQ(p.at(x, 31) != background, tip) << x;
    }
    for (int y = 0; y < 32; ++y) {
        const bool side = y >= 12 && y <= 19;
        EXPECT_EQ(p.at(0, y) != background, side) << y;
        EXPECT_EQ(p.at(31, y) != background, side) << y;
    }
    EXPECT_EQ(p.at(16, 16), fill.color);
    EXPECT_EQ(p.at(1, 12), fill.color);
}

// Thin ellipses get their tips: the 4 x 7 eye reaches its top and bottom rows.
TEST(Raster, ThinEllipseTipsAreCompleted) {
    Picture p(4, 7);
    ellipse(p.buffer(), 0, 0, 4, 7, onePixel, clearBrush);
    EXPECT_EQ(p.text(), rows({".##.", ".##.", "#..#", "#..#", "#..#", ".##.", ".##."}));
    Picture q(3, 10);
    ellipse(q.buffer(), 0, 0, 3, 10, onePixel, clearBrush);
    EXPECT_EQ(q.text(),
              rows({".#.", ".#.", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", ".#.", ".#."}));
}

// Boxes 2 pixels wide or high are drawn as a Rectangle.
TEST(Raster, SmallEllipsesAreRectangles) {
    Picture a(5, 5), b(5, 5);
    ellipse(a.buffer(), 1, 1, 3, 4, onePixel, fill);
    rectangle(b.buffer(), 1, 1, 3, 4, onePixel, fill);
    EXPECT_EQ(a.text(), b.text());
}

// A disk handed out stays valid when wider pens are asked for later (the sanitizer build reads
// freed memory here if the store moves its rows), and wide strokes of mixed widths in turn draw
// what each width draws alone.
TEST(Raster, PenDisksStayValidAcrossWidths) {
    const std::vector<DiskRow>& three = penDisk(3);
    const std::vector<DiskRow> copy = three;
    for (int width = 4; width <= 64; ++width)
        penDisk(width);
    ASSERT_EQ(three.size(), copy.size());
    for (std::size_t i = 0; i < copy.size(); ++i)
        EXPECT_EQ(std::tuple(three[i].dy, three[i].left, three[i].right),
                  std::tuple(copy[i].dy, copy[i].left, copy[i].right));

    const auto alone = [](int width) {
        std::vector<std::uint32_t> pixels(40 * 40, 0);
        line({pixels.data(), 40, 40, 40}, 3, 5, 30, 21, Pen{0xFF000000u, width});
        return pixels;
    };
    const std::vector<std::uint32_t> five = alone(5);
    for (int width : {2, 9, 17, 33})
        alone(width);
    EXPECT_EQ(alone(5), five);
}

// The pen's round cap is the disk of docs/raster-rules.md, for every width in its table.
TEST(Raster, PenDisksFollowTheTable) {
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {2, {2, 2}},
        {3, {1, 3, 1}},
        {4, {2, 4, 4, 2}},
        {5, {3, 5, 5, 5, 3}},
        {6, {2, 4, 6, 6, 4, 2}},
        {7, {3, 5, 7, 7, 7, 5, 3}},
        {8, {4, 6, 8, 8, 8, 8, 6, 4}},
        {12, {4, 8, 10, 10, 12, 12, 12, 12, 10, 10, 8, 4}},
    };
    for (const auto& [width, lengths] : table) {
        const std::vector<DiskRow>& disk = penDisk(width);
        ASSERT_EQ(disk.size(), lengths.size()) << width;
        for (std::size_t i = 0; i < disk.size(); ++i) {
            EXPECT_EQ(disk[i].dy, -(width / 2) + int(i)) << width;
            EXPECT_EQ(disk[i].right - disk[i].left + 1, lengths[i]) << width << " row " << i;
            // Centred: an even row of k pixels covers -k/2..k/2-1.
            EXPECT_EQ(disk[i].left, -(lengths[i] / 2)) << width << " row " << i;
        }
    }
}

// A level or upright wide line covers c - (w div 2) .. c - (w div 2) + w - 1 across, and its
// round caps cover both end points, for every pen width the smileys use.
TEST(Raster, WideAxisLinesAreCentredWithRoundCaps) {
    for (int width = 2; width <= 8; ++width) {
        Picture p(40, 40);
        line(p.buffer(), 10, 20, 30, 20, Pen{0xFF000000u, width});
        const int first = 20 - width / 2;
        for (int y = 0; y < 40; ++y) {
            const bool inside = y >= first && y < first + width;
            EXPECT_EQ(p.at(20, y) != background, inside) << "width " << width << " row " << y;
        }
        EXPECT_NE(p.at(30, 20), background) << width;
        EXPECT_NE(p.at(10, 20), background) << width;
        // The cap reaches as far as the disk, not a square end.
        EXPECT_NE(p.at(10 - width / 2, 20), background) << width;
        EXPECT_EQ(p.at(10 - width / 2 - 1, 20), background) << width;

        Picture q(40, 40);
        line(q.buffer(), 20, 30, 20, 10, Pen{0xFF000000u, width});
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= first && x < first + width;
            EXPECT_EQ(q.at(x, 20) != background, inside) << "width " << width << " column " << x;
        }
    }
}

// A sloped wide line is symmetric enough to cover its one-pixel line and both ends.
TEST(Raster, WideSlopedLinesCoverTheirPath) {
    for (int width = 2; width <= 8; ++width)
        for (auto [x2, y2] :
             {std::pair{30, 17}, std::pair{2, 25}, std::pair{27, 3}, std::pair{5, 6}}) {
            Picture thin(40, 40), wide(40, 40);
            line(thin.buffer(), 15, 14, x2, y2, onePixel);
            line(wide.buffer(), 15, 14, x2, y2, Pen{0xFF000000u, width});
            for (auto [x, y] : thin.lit())
                EXPECT_NE(wide.at(x, y), background) << width;
            EXPECT_NE(wide.at(x2, y2), background) << width;
        }
}

// An arc lies on the ellipse's own outline pixels; equal rays give the whole outline.
TEST(Raster, ArcsLieOnTheEllipseOutline) {
    Picture whole(20, 14), outline(20, 14);
    arc(whole.buffer(), 1, 1, 19, 13, 30, 5, 30, 5, onePixel);
    ellipse(outline.buffer(), 1, 1, 19, 13, onePixel, clearBrush);
    EXPECT_EQ(whole.text(), outline.text());

    for (int width = 1; width <= 8; ++width) {
        Picture a(40, 40), e(40, 40);
        arc(a.buffer(), 8, 9, 31, 28, 0, 0, 40, 40, Pen{0xFF000000u, width});
        ellipse(e.buffer(), 8, 9, 31, 28, Pen{0xFF000000u, width}, clearBrush);
        for (auto [x, y] : a.lit())
            EXPECT_NE(e.at(x, y), background) << width;
    }
}

// The start is the first outline pixel at or past the start ray by its true angle about the
// box centre, counter-clockwise on the screen; a one-pixel pen leaves the end pixel out.
TEST(Raster, ArcRunsCounterClockwiseFromRayToRay) {
    // A 9 x 9 circle centred on (4, 4): from the ray to the right to the ray upwards is the
    // upper right quarter; the pixel on the right ray (8, 4) is drawn, the one on the upward
    // ray (4, 0) is the end and is left out.
    Picture p(9, 9);
    arc(p.buffer(), 0, 0, 9, 9, 8, 4, 4, 0, onePixel);
    EXPECT_EQ(p.text(), rows({
                            ".....#...",
                            "......#..",
                            ".......#.",
                            "........#",
                            "........#",
                            ".........",
                            ".........",
                            ".........",
                            ".........",
                        }));
    // The other way round: from up to right is the other three quarters.
    Picture q(9, 9);
    arc(q.buffer(), 0, 0, 9, 9, 4, -10, 100, 4, onePixel);
    EXPECT_EQ(q.text(), rows({
                            "...##....",
                            "..#......",
                            ".#.......",
                            "#........",
                            "#........",
                            "#.......#",
                            ".#.....#.",
                            "..#...#..",
                            "...###...",
                        }));
    // A ray through a point between two pixels starts at the next pixel counter-clockwise:
    // the ray at 45 degrees lies past (7, 2) and before (6, 1).
    Picture r(9, 9);
    arc(r.buffer(), 0, 0, 9, 9, 9, -1, 2, 0, onePixel);
    EXPECT_EQ(r.lit(), (std::vector<std::pair<int, int>>{{3, 0}, {4, 0}, {5, 0}, {6, 1}}));
}

// A wide pen strokes the arc path with round caps: both end pixels are covered.
TEST(Raster, WideArcsCoverBothEnds) {
    for (int width = 2; width <= 8; ++width) {
        Picture p(30, 30);
        arc(p.buffer(), 5, 5, 24, 24, 30, 14, 14, 0, Pen{0xFF000000u, width});
        EXPECT_NE(p.at(23, 14), background) << width; // start, on the right ray
        EXPECT_NE(p.at(14, 5), background) << width;  // end, on the upward ray
        EXPECT_EQ(p.at(5, 20), background) << width;
    }
}

// A wide ellipse is centred on its one-pixel outline; the brush fills what lies inside.
TEST(Raster, WideEllipseIsCentredOnItsOutline) {
    Picture p(40, 40);
    ellipse(p.buffer(), 10, 10, 30, 30, Pen{0xFF000000u, 5}, fill);
    EXPECT_NE(p.at(8, 20), background); // outline column 10, two pixels out
    EXPECT_EQ(p.at(7, 20), background);
    EXPECT_NE(p.at(12, 20), background); // two pixels in
    EXPECT_EQ(p.at(13, 20), fill.color);
    EXPECT_EQ(p.at(20, 20), fill.color);
}

// Everything is clipped to the buffer; a shape far outside leaves no trace and reports nothing,
// and a row stride wider than the picture keeps the padding untouched.
TEST(Raster, ClipsToTheBuffer) {
    Picture p(10, 10);
    for (int width : {1, 3, 8}) {
        const Pen pen{0xFF000000u, width};
        EXPECT_TRUE(ellipse(p.buffer(), -60, -60, -28, -28, pen, fill).isEmpty());
        EXPECT_TRUE(rectangle(p.buffer(), -60, -60, -28, -28, pen, fill).isEmpty());
        EXPECT_TRUE(arc(p.buffer(), -60, -60, -28, -28, 0, 0, 1, 1, pen).isEmpty());
        EXPECT_TRUE(line(p.buffer(), -60, -50, -20, -40, pen).isEmpty());
    }
    EXPECT_EQ(p.lit().size(), 0u);

    std::vector<std::uint32_t> padded(10 * 16, background);
    const PixelBuffer buffer{padded.data(), 10, 10, 16};
    const PixelRect r = ellipse(buffer, -5, -5, 25, 25, Pen{0xFF000000u, 6}, fill);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 16; ++x)
            ASSERT_EQ(padded[std::size_t(y * 16 + x)], background);
}
