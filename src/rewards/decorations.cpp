// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rewards/decorations.h"

#include "raster/canvas.h"
#include "runtime/runtime.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace rechnolo {

using namespace raster;

namespace {

// The canvas seen from a slot origin: every coordinate is an offset (dx, dy).
class Slot {
  public:
    Slot(ShapeCanvas& canvas, int posx, int posy) : c(canvas), x0(posx), y0(posy) {}

    void ellipse(int l, int t, int r, int b) { c.Ellipse(x0 + l, y0 + t, x0 + r, y0 + b); }
    // Turns a centre and radius into the box that ellipse takes, with sides of twice the radius:
    // centre (33, 16) with radius 4 gives the box (29, 12) to (37, 20).
    void ellipseAround(Point centre, int radius) {
        ellipse(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    }
    void rectangle(int l, int t, int r, int b) { c.Rectangle(x0 + l, y0 + t, x0 + r, y0 + b); }
    // The last four numbers are the two points that bound the arc; they are offsets from the slot
    // origin just like the box.
    void arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
        c.Arc(x0 + l, y0 + t, x0 + r, y0 + b, x0 + x3, y0 + y3, x0 + x4, y0 + y4);
    }
    void line(int x1, int y1, int x2, int y2) {
        c.MoveTo(x0 + x1, y0 + y1);
        c.LineTo(x0 + x2, y0 + y2);
    }
    void line(Point from, Point to) { line(from.x, from.y, to.x, to.y); }
    // Pen and brush settings go to the shared canvas and outlast the Slot, so a width left above 1
    // would thicken whatever is drawn next.
    void pen(TColor color) { c.Pen.setColor(color); }
    void width(int w) { c.Pen.setWidth(w); }
    void brush(TColor color) { c.Brush.setColor(color); }
    void brushStyle(TBrushStyle style) { c.Brush.setStyle(style); }

  private:
    ShapeCanvas& c;
    int x0, y0;
};

// The circles of the point rules, worked out once: the points are the same for every smiley.
using Points = std::vector<Point>;

// Both ends of the range count, so the result holds last - first + 1 points and point k sits at
// index k - first.
Points circlePoints(double cx, double cy, double rx, double ry, double step, int first, int last) {
    Points points;
    for (int k = first; k <= last; ++k)
        points.push_back(circlePoint(cx, cy, rx, ry, step * k));
    return points;
}

// Decorations 6 and 28: the hair circle, a = 7.5 k for k = -9..33.
const Points& hairCircle() {
    // Built on the first call and kept, so the returned reference stays valid. The 43 points run
    // from -67.5 to 247.5 degrees, which leaves a gap of 45 degrees at the bottom, under the chin.
    static const Points points = circlePoints(16, 16, 16, 16, 7.5, -9, 33);
    return points;
}
// k must lie in -9..33, because the index is not checked. Adding 9 turns the first k into index 0:
// k = 12 is index 21, at 90 degrees, the top point (16, 0).
Point hairPoint(int k) {
    return hairCircle()[std::size_t(k + 9)];
}

// Decorations 11 and 20: the curl centres, a = 20 k for k = 0..9.
const Points& curlCentres() {
    // The range starts at k = 0, so here index and k are the same; curlyHairAndBowTie relies on
    // that.
    static const Points points = circlePoints(17, 16, 16, 16, 20, 0, 9);
    return points;
}

const TColor gold = rgb(0xDD, 0xA8, 0x34);

// Covers instead of adding: the yellow ellipse hides what was painted there before, so the face
// must already be on the canvas.
void wink(Slot& s) {
    s.pen(clYellow);
    s.brush(clYellow);
    s.ellipse(19, 9, 23, 16);
    s.pen(clBlack);
    s.brush(clBlack);
}

// Stacked from the bottom up. The upper five rectangles are centred on 16.5 (2 and 31, or 11 and
// 22, add up to 33), while the lowest runs on to 41 and forms the peak.
void greenCap(Slot& s) {
    s.brush(clGreen);
    s.pen(clGreen);
    s.rectangle(2, 10, 41, 13);
    s.rectangle(2, 7, 31, 10);
    s.rectangle(4, 5, 29, 7);
    s.rectangle(6, 3, 27, 5);
    s.rectangle(9, 2, 24, 3);
    s.rectangle(11, 1, 22, 2);
}

void tongue(Slot& s) {
    s.brush(clRed);
    s.pen(clRed);
    s.ellipse(13, 24, 20, 35);
    s.brush(clBlack);
    s.pen(clBlack);
}

void tiltedHat(Slot& s) {
    s.width(5);
    s.line(-5, 4, 39, 13);
    s.width(1);
    // Eleven parallel lines, each one pixel higher and further right than the last, make the
    // slanted body: from (4, 2)-(33, 9) for i = 1 to (14, -8)-(43, -1) for i = 11. Their colour is
    // the pen's on entry.
    for (int i = 1; i <= 11; ++i)
        s.line(3 + i, 3 - i, 32 + i, 10 - i);
}

void glasses(Slot& s) {
    s.pen(clBlack);
    // A clear brush keeps what is already painted inside the lenses visible.
    s.brushStyle(TBrushStyle::bsClear);
    s.width(2);
    s.ellipse(6, 8, 18, 17);
    s.line(1, 10, 7, 10);
    s.ellipse(16, 8, 28, 17);
    s.line(32, 10, 27, 10);
    s.width(1);
}

void longHair(Slot& s) {
    for (const Point& p : hairCircle())
        s.line(p, p + Point{0, 10});
}

void bobbleHat(Slot& s) {
    s.pen(clHotLight);
    // The level lines lie two rows apart, so a pen two pixels wide closes the gaps between them.
    s.width(2);
    s.line(2, 10, 31, 10);
    s.line(3, 8, 30, 8);
    s.line(4, 6, 29, 6);
    s.line(6, 4, 27, 4);
    s.line(10, 2, 23, 2);
    s.brush(clHotLight);
    s.ellipse(12, -8, 22, 1);
    s.pen(clBlack);
    s.width(1);
}

void strands(Slot& s) {
    s.pen(rgb(0x99, 0x83, 0x20));
    s.width(3);
    s.line(11, 1, 32, 25);
    s.line(16, 1, 33, 21);
    s.line(22, 2, 34, 17);
    s.line(10, 4, 1, 13);
    s.line(13, 7, 3, 17);
    s.pen(clBlack);
    s.width(1);
}

void headband(Slot& s) {
    s.pen(clGreen);
    s.width(6);
    s.line(4, 9, 30, 9);
    s.pen(clRed);
    s.brush(clRed);
    // Back to one pixel before the feather: its ellipse is only 6 wide, and the band's pen of 6
    // would swell it.
    s.width(1);
    s.ellipse(27, -9, 33, 6);
    s.pen(clBlack);
    s.brush(clBlack);
}

void spikyHair(Slot& s) {
    // Both circles use the same eight angles, 48 to 132 degrees, so equal indices lie on one ray
    // and each spike points away from the centre. At 60 degrees it runs from (23, 4) to (26, -1).
    static const Points inner = circlePoints(16, 16, 14, 14, 12, 4, 11);
    static const Points outer = circlePoints(16, 16, 20, 20, 12, 4, 11);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        s.width(2);
        s.line(inner[i], outer[i]);
    }
    s.width(1);
}

void curlyHairWithBow(Slot& s) {
    for (const Point& centre : curlCentres())
        s.ellipseAround(centre, 4);
    // The side curls are 8 high but only 4 apart, so each overlaps half of the one before. They
    // take the pen and brush held on entry, which is why red is set only afterwards.
    for (int j = 0; j <= 4; ++j)
        s.ellipse(-4, 12 + 4 * j, 4, 20 + 4 * j);
    for (int j = 0; j <= 4; ++j)
        s.ellipse(29, 12 + 4 * j, 37, 20 + 4 * j);
    s.pen(clRed);
    s.brush(clRed);
    s.ellipse(21, -9, 26, 3);
    s.ellipse(22, -2, 34, 3);
    s.pen(clBlack);
    s.brush(clBlack);
}

void halfClosedEyes(Slot& s) {
    s.pen(clYellow);
    s.brush(clYellow);
    // These boxes end at 13, while the full eye boxes in greyCurveAndMovedEyes end at 16; only the
    // upper part of each eye is covered.
    s.ellipse(11, 9, 15, 13);
    s.ellipse(19, 9, 23, 13);
    s.pen(clBlack);
    s.brush(clBlack);
}

void sunglasses(Slot& s) {
    s.pen(clMaroon);
    s.brush(clMaroon);
    s.ellipse(6, 7, 16, 18);
    s.ellipse(17, 7, 28, 18);
    s.width(3);
    s.line(2, 10, 31, 10);
    s.width(1);
}

void mouthRingAndBrows(Slot& s) {
    // The brush is clear so that the ring does not paint over the mouth, and is made solid again
    // before returning.
    s.brushStyle(TBrushStyle::bsClear);
    s.width(5);
    s.ellipse(7, 19, 26, 31);
    s.width(3);
    s.arc(8, 6, 18, 14, 17, 8, 7, 12);
    s.arc(16, 6, 25, 14, 27, 12, 17, 8);
    s.brushStyle(TBrushStyle::bsSolid);
    s.width(1);
}

void goldenHair(Slot& s) {
    s.width(3);
    s.pen(gold);
    s.line(26, 5, 26, 8);
    s.line(22, 3, 22, 8);
    s.line(18, 2, 18, 8);
    s.line(14, 1, 14, 8);
    s.line(10, 2, 10, 8);
    s.line(6, 5, 6, 8);
    // Nested arcs: each step moves the left edge in by 3, the top down by 2 and the right edge in
    // by 5. The first box reaches x = 50, past the usual erased area, so TForm1::leeresbild erases
    // a wider one for level 15, this decoration.
    for (int i = 0; i <= 2; ++i)
        s.arc(11 + 3 * i, -1 + 2 * i, 50 - 5 * i, 62, 42 + 2 * i, 30, 25, 0);
    s.width(1);
}

void greenHat(Slot& s) {
    s.pen(clGreen);
    s.brush(clGreen);
    s.ellipse(3, -5, 21, 10);
    s.ellipse(12, -5, 30, 10);
    s.ellipse(-3, 3, 36, 10);
    s.pen(clBlack);
    s.brush(clBlack);
}

void headphones(Slot& s) {
    s.ellipse(-1, 7, 5, 20);
    s.ellipse(28, 7, 34, 20);
    s.width(2);
    s.arc(0, -5, 33, 20, 34, 8, 0, 8);
    s.width(1);
}

void collarAndTie(Slot& s) {
    s.width(3);
    s.pen(rgb(0xB0, 0xFF, 0xFC));
    s.line(6, 25, 13, 31);
    s.line(5, 27, 13, 34);
    s.line(27, 25, 19, 31);
    s.line(28, 27, 19, 34);
    s.pen(clBlue);
    s.brush(clBlue);
    s.ellipse(13, 30, 20, 40);
    s.width(1);
    s.pen(clBlack);
    // The thin black lines come last so that they edge the collar and lie on top of the tie.
    s.line(5, 29, 14, 36);
    s.line(6, 25, 14, 29);
    s.line(28, 29, 19, 36);
    s.line(27, 25, 19, 29);
    s.line(4, 29, 5, 25);
    s.line(29, 29, 28, 25);
}

void browsAndMouthStrokes(Slot& s) {
    s.pen(clBlack);
    s.width(2);
    s.line(9, 7, 14, 7);
    s.line(19, 7, 24, 7);
    s.line(12, 20, 21, 20);
    s.line(13, 22, 20, 22);
    s.width(1);
}

void curlyHairAndBowTie(Slot& s) {
    s.pen(clBlack);
    s.brush(clFuchsia);
    s.ellipse(3, 28, 18, 35);
    s.ellipse(15, 28, 30, 35);
    s.ellipse(12, 31, 21, 42);
    s.pen(clBlack);
    s.brush(clBlack);
    // Skips centres 0 and 9, the ones level with the middle of the face, leaving curls from 20 to
    // 160 degrees.
    for (int k = 1; k <= 8; ++k)
        s.ellipseAround(curlCentres()[std::size_t(k)], 4);
}

void aslantHat(Slot& s) {
    s.pen(rgb(0xC0, 0xA6, 0x80));
    s.width(4);
    s.line(-1, 4, 18, -4);
    s.line(0, 7, 21, -1);
    s.line(1, 10, 24, 2);
    s.line(-8, 15, 31, -2);
    s.pen(clBlack);
    s.width(1);
}

void straightHairWithFringe(Slot& s) {
    // The left strands cover 96 to 180 degrees. This list and shortStrokes must keep the same
    // length, eight, since one index walks both below.
    static const Points longStrands = circlePoints(16, 16, 16, 16, 12, 8, 15);
    static const Points shortStrokes = [] {
        Points points;
        for (int k = 8; k <= 15; ++k)
            points.push_back(circlePoint(16, 16, 15, 16, 15.0 * k));
        return points;
    }();
    static const Points rightStrands = circlePoints(16, 16, 16, 16, 15, 20, 27);
    for (std::size_t i = 0; i < longStrands.size(); ++i) {
        s.width(2);
        // Every strand drops straight down to row 35 whatever its starting height: the first runs
        // from (14, 0) to (14, 35).
        s.line(longStrands[i], Point{longStrands[i].x, 35});
        s.width(4);
        s.line(shortStrokes[i], shortStrokes[i] + Point{0, 5});
    }
    for (const Point& p : rightStrands) {
        s.width(2);
        s.line(p, Point{p.x, 35});
    }
    // The fringe is drawn with the width of 2 that the loop above leaves set.
    s.line(14, 1, 26, 6);
    s.line(10, 3, 28, 9);
    s.line(10, 6, 32, 13);
    s.width(1);
}

void greyTufts(Slot& s) {
    static const Points centres = [] {
        Points points;
        // Three clusters of three: 0 to 20 degrees on the right, 160 to 180 on the left and 260 to
        // 280 at the bottom.
        for (int k : {0, 1, 2, 16, 17, 18, 26, 27, 28})
            points.push_back(circlePoint(17, 16, 16, 16, 10.0 * k));
        return points;
    }();
    s.pen(clMedGray);
    s.brush(clMedGray);
    for (const Point& centre : centres)
        s.ellipseAround(centre, 3);
    s.line(10, 7, 23, 7);
    s.line(13, 4, 20, 4);
    s.pen(clBlack);
    s.brush(clBlack);
}

void beret(Slot& s) {
    // No brush is needed, since the body is built up from thick arcs alone.
    s.width(6);
    s.pen(rgb(0x89, 0x70, 0xA5));
    s.arc(-28, -35, 22, 15, -1, 20, 22, -5);
    s.arc(0, -5, 19, 15, 22, -5, 5, 8);
    s.width(8);
    s.arc(5, 1, 13, 12, 22, -5, 5, 8);
    s.width(1);
    s.pen(clBlack);
}

void bigEars(Slot& s) {
    s.brush(clYellow);
    s.ellipse(-5, 10, 2, 23);
    s.ellipse(31, 10, 38, 23);
}

void capAndCloth(Slot& s) {
    s.pen(clBtnShadow);
    s.width(2);
    s.line(2, 9, 31, 9);
    s.line(3, 8, 30, 8);
    s.line(4, 6, 29, 6);
    s.line(6, 4, 27, 4);
    s.line(10, 2, 23, 2);
    // Columns i and 33 - i close in on the middle while their lower ends sink from row 20 to row
    // 35, so the cloth ends in a point.
    for (int i = 1; i <= 16; ++i) {
        s.line(i, 16, i, 19 + i);
        s.line(33 - i, 16, 33 - i, 19 + i);
    }
    s.pen(clBlack);
    s.width(1);
}

void pointedBeard(Slot& s) {
    s.width(2);
    s.pen(clMaroon);
    // The two sides meet at i = 4, where 4 + 12 and 28 - 12 are both 16; that shared stroke, from
    // row 31 to row 43, is the tip.
    for (int i = 0; i <= 4; ++i) {
        s.line(4 + 3 * i, 27 + i, 4 + 3 * i, 31 + 3 * i);
        s.line(28 - 3 * i, 27 + i, 28 - 3 * i, 31 + 3 * i);
    }
    s.width(1);
    s.pen(clBlack);
}

void framingHair(Slot& s) {
    s.pen(rgb(0x9A, 0x7A, 0x63));
    s.width(3);
    // Only k = 3..21 of the hair circle, 22.5 to 157.5 degrees, is used; the sides are the long
    // upright lines that follow.
    for (int k = 3; k <= 21; ++k)
        s.line(hairPoint(k), hairPoint(k) + Point{0, 5});
    s.line(2, 6, 2, 30);
    s.line(0, 9, 0, 28);
    s.line(31, 6, 31, 30);
    s.line(33, 9, 33, 28);
    for (int i = 2; i <= 9; ++i)
        s.line(3 * i, 2, 3 * i, 7);
    s.pen(clBlack);
    s.width(1);
}

void eyePatch(Slot& s) {
    s.width(3);
    s.pen(clBlack);
    s.brush(clBlack);
    s.line(22, 3, 3, 21);
    s.ellipse(8, 8, 17, 17);
    s.width(1);
}

void santaCapAndBeard(Slot& s) {
    s.width(4);
    s.pen(clRed);
    // The right edge stays at 39 while the left moves in by 4 each time, from 5 to 29, so the arcs
    // crowd together towards the bobble's side.
    for (int i = 1; i <= 7; ++i)
        s.arc(1 + 4 * i, -5 + i, 39, 25 - i, 40, 10, 0, 10);
    s.pen(clWhite);
    s.line(4, 9, 29, 9);
    s.width(3);
    for (int i = 0; i <= 4; ++i) {
        s.line(4 + 3 * i, 26 + i, 4 + 3 * i, 31 + 3 * i);
        s.line(28 - 3 * i, 26 + i, 28 - 3 * i, 31 + 3 * i);
    }
    s.width(1);
    s.brush(clWhite);
    s.ellipse(35, 3, 43, 14);
    s.pen(clBlack);
}

void greyCurveAndMovedEyes(Slot& s) {
    s.width(7);
    s.pen(clMedGray);
    s.arc(-18, -12, 38, 34, 30, 28, 30, 14);
    s.width(2);
    s.line(40, 13, 44, 5);
    s.width(1);
    // The old eyes are covered before the new ones are drawn. The order matters because the places
    // overlap: the left eye moves from 11..15 to 14..18, and yellow painted later would cut into
    // it.
    s.pen(clYellow);
    s.brush(clYellow);
    s.line(25, 9, 26, 19);
    s.ellipse(11, 9, 15, 16);
    s.ellipse(19, 9, 23, 16);
    s.pen(clBlack);
    s.brush(clBlack);
    s.ellipse(14, 9, 18, 16);
    s.ellipse(21, 12, 25, 19);
}

using Decoration = void (*)(Slot&);

// Decoration k is entry k - 1.
constexpr std::array<Decoration, 31> decorations = {
    wink,
    greenCap,
    tongue,
    tiltedHat,
    glasses,
    longHair,
    bobbleHat,
    strands,
    headband,
    spikyHair,
    curlyHairWithBow,
    halfClosedEyes,
    sunglasses,
    mouthRingAndBrows,
    goldenHair,
    greenHat,
    headphones,
    collarAndTie,
    browsAndMouthStrokes,
    curlyHairAndBowTie,
    aslantHat,
    straightHairWithFringe,
    greyTufts,
    beret,
    bigEars,
    capAndCloth,
    pointedBeard,
    framingHair,
    eyePatch,
    santaCapAndBeard,
    greyCurveAndMovedEyes,
};

// R(v) of the point rules, on the exact value: a result within floating-point noise of a half
// (16 + 15 cos 120 deg comes out as 8.500000000000002) is that half, which goes to the even
// neighbour.
int roundPoint(double v) {
    // The half inside v's own unit interval, for negative v too: -1.3 gives -1.5. Without the
    // snap, 8.500000000000002 would round to 9 instead of 8, moving a stroke by a pixel.
    const double half = std::floor(v) + 0.5;
    if (std::abs(v - half) < 1e-9) return runtime::Round(half);
    return runtime::Round(v);
}

} // namespace

// The sine is subtracted because y grows downwards, so 90 degrees is the top. With centre and
// radii 16, 60 degrees gives (24, 2).
Point circlePoint(double cx, double cy, double rx, double ry, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {roundPoint(cx + rx * std::cos(a)), roundPoint(cy - ry * std::sin(a))};
}

void paintLevelDecoration(ShapeCanvas& canvas, int posx, int posy, int stufe) {
    // The size is cast to int to keep the comparison signed. Level 0 and levels above 31 are valid
    // input and leave the smiley undecorated.
    if (stufe < 1 || stufe > int(decorations.size())) return;
    Slot slot(canvas, posx, posy);
    decorations[std::size_t(stufe - 1)](slot);
}

} // namespace rechnolo
