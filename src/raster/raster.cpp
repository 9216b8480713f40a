// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace raster {

namespace {

// Fills n pixels. Blocks of four are copied whole, which compilers turn into wide stores even
// where they do not vectorise loops.
void fillPixels(std::uint32_t* p, int n, std::uint32_t color) {
    const std::uint32_t block[4] = {color, color, color, color};
    for (; n >= 4; n -= 4, p += 4)
        std::memcpy(p, block, sizeof block);
    for (; n > 0; --n)
        *p++ = color;
}

// Pixels left..right (inclusive) of row y.
struct Span {
    int y, left, right;
};

// Writes runs of pixels, clipped to the buffer, and remembers what it wrote. A primitive draws in
// its inclusive box widened by the pen; a box well inside the buffer needs no clipping per run.
class Plotter {
  public:
    Plotter(const PixelBuffer& buffer, int left, int top, int right, int bottom, int pen)
        : buffer_(buffer) {
        const std::int64_t margin = std::max(pen, 1) + 1;
        inside_ = left - margin >= 0 && top - margin >= 0 &&
                  std::int64_t(right) + margin < buffer.width &&
                  std::int64_t(bottom) + margin < buffer.height;
    }

    void span(int left, int right, int y, std::uint32_t color) {
        if (!inside_) {
            if (y < 0 || y >= buffer_.height) return;
            left = std::max(left, 0);
            right = std::min(right, buffer_.width - 1);
            if (left > right) return;
        }
        fillPixels(row(y) + left, right - left + 1, color);
        touch(left, y, right, y);
    }
    void pixel(int x, int y, std::uint32_t color) { span(x, x, y, color); }

    // Pixels top..bottom (inclusive) of column x.
    void column(int x, int top, int bottom, std::uint32_t color) {
        if (x < 0 || x >= buffer_.width) return;
        top = std::max(top, 0);
        bottom = std::min(bottom, buffer_.height - 1);
        if (top > bottom) return;
        for (int y = top; y <= bottom; ++y)
            row(y)[x] = color;
        touch(x, top, x, bottom);
    }

    // The box left..right x top..bottom (inclusive). Its rows are alike, so the first is filled
    // and copied to the others.
    void box(int left, int top, int right, int bottom, std::uint32_t color) {
        left = std::max(left, 0);
        right = std::min(right, buffer_.width - 1);
        top = std::max(top, 0);
        bottom = std::min(bottom, buffer_.height - 1);
        if (left > right || top > bottom) return;
        const int n = right - left + 1;
        const std::uint32_t* first = row(top) + left;
        fillPixels(row(top) + left, n, color);
        // Copying a row pays off once it is wide; a narrow one is quicker filled again.
        for (int y = top + 1; y <= bottom; ++y) {
            if (n >= 16)
                std::memcpy(row(y) + left, first, std::size_t(n) * sizeof *first);
            else
                fillPixels(row(y) + left, n, color);
        }
        touch(left, top, right, bottom);
    }

    // The spans moved by (dx, dy).
    void spans(const std::vector<Span>& spans, int dx, int dy, std::uint32_t color) {
        for (const Span& s : spans)
            span(s.left + dx, s.right + dx, s.y + dy, color);
    }

    PixelRect touched() const { return touched_.isEmpty() ? PixelRect{} : touched_; }

  private:
    std::uint32_t* row(int y) const { return buffer_.pixels + std::ptrdiff_t(y) * buffer_.stride; }
    void touch(int left, int top, int right, int bottom) {
        touched_.left = std::min(touched_.left, left);
        touched_.right = std::max(touched_.right, right + 1);
        touched_.top = std::min(touched_.top, top);
        touched_.bottom = std::max(touched_.bottom, bottom + 1);
    }

    const PixelBuffer& buffer_;
    bool inside_;
    PixelRect touched_{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
};

// Shapes come again and again at other places (every smiley repeats the same ones), and what a
// shape covers relative to its box depends only on its size and pen, so it is worked out once.
// The store is emptied when it grows large.
template <typename Key, typename Value, typename Build>
const Value& remembered(std::map<Key, Value>& store, const Key& key, Build build) {
    if (const auto found = store.find(key); found != store.end()) return found->second;
    if (store.size() >= 1024) store.clear();
    Value value;
    build(value);
    return store.emplace(key, std::move(value)).first->second;
}

// Sorts spans by row and joins those that overlap or touch, so that each pixel is written once.
void merge(std::vector<Span>& spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.left < b.left;
    });
    std::size_t kept = 0;
    for (const Span& s : spans) {
        if (kept > 0 && spans[kept - 1].y == s.y && s.left <= spans[kept - 1].right + 1) {
            spans[kept - 1].right = std::max(spans[kept - 1].right, s.right);
        } else {
            spans[kept++] = s;
        }
    }
    spans.resize(kept);
}

// One row of an ellipse outline: the outline pixels of the row are leftOuter..leftInner and
// rightInner..rightOuter (the two runs may meet or overlap at the tips).
struct OutlineRow {
    int y;
    int leftOuter, leftInner, rightInner, rightOuter;
};

// The 8-connected integer ellipse in the inclusive box left..right x top..bottom, with the
// diameters right - left and bottom - top between pixel centres. One quadrant is walked with the
// integer midpoint walk from the middle row(s) down to the bottom tip, with the step that
// completes the tips of thin ellipses; the rest is that quadrant mirrored about the box centre.
class EllipseOutline {
  public:
    // The quadrant is kept in the caller's storage, which is reused between shapes.
    EllipseOutline(int left, int top, int right, int bottom, std::vector<Point>& storage)
        : left_(left), top_(top), right_(right), bottom_(bottom), quadrant_(storage) {
        walkQuadrant();
    }

    // The rows from top to bottom.
    void rows(std::vector<OutlineRow>& out) const {
        out.clear();
        thread_local std::vector<int> outer;
        thread_local std::vector<int> inner;
        const int firstLow = quadrant_.front().y;
        const int lowRows = bottom_ - firstLow + 1;
        outer.assign(std::size_t(lowRows), INT32_MIN);
        inner.assign(std::size_t(lowRows), INT32_MIN);
        for (const Point& p : quadrant_) {
            const std::size_t j = std::size_t(p.y - firstLow);
            if (outer[j] == INT32_MIN) outer[j] = p.x;
            inner[j] = p.x;
        }
        const int mirrorX = left_ + right_;
        const int mirrorY = top_ + bottom_;
        for (int j = lowRows - 1; j >= 0; --j) {
            const int y = mirrorY - (firstLow + j);
            if (y >= firstLow) continue; // the middle row of an odd number of rows comes below
            out.push_back({y, mirrorX - outer[j], mirrorX - inner[j], inner[j], outer[j]});
        }
        for (int j = 0; j < lowRows; ++j) {
            out.push_back(
                {firstLow + j, mirrorX - outer[j], mirrorX - inner[j], inner[j], outer[j]});
        }
    }

    // Every outline pixel once, in counter-clockwise order on the screen, starting at the right
    // end of the middle row(s) and going up.
    void loop(std::vector<Point>& out) const {
        out.clear();
        const int mirrorX = left_ + right_;
        const int mirrorY = top_ + bottom_;
        auto add = [&](Point p) {
            if (out.empty() || !(out.back() == p)) out.push_back(p);
        };
        const std::size_t n = quadrant_.size();
        for (std::size_t i = 0; i < n; ++i)
            add({quadrant_[i].x, mirrorY - quadrant_[i].y});
        for (std::size_t i = n; i-- > 0;)
            add({mirrorX - quadrant_[i].x, mirrorY - quadrant_[i].y});
        for (std::size_t i = 0; i < n; ++i)
            add({mirrorX - quadrant_[i].x, quadrant_[i].y});
        for (std::size_t i = n; i-- > 0;)
            add(quadrant_[i]);
        while (out.size() > 1 && out.back() == out.front())
            out.pop_back();
    }

  private:
    void walkQuadrant() {
        quadrant_.clear();
        const std::int64_t a = right_ - left_;
        const std::int64_t b = bottom_ - top_;
        const std::int64_t oddRows = b & 1;
        std::int64_t stepX = 4 * (1 - a) * b * b; // error change of the next x step
        std::int64_t stepY = 4 * (oddRows + 1) * a * a;
        std::int64_t err = stepX + stepY + oddRows * a * a;
        const std::int64_t growX = 8 * b * b;
        const std::int64_t growY = 8 * a * a;

        // Row yLow goes down from the middle while xRight goes left, xLeft right.
        int xLeft = left_;
        int xRight = right_;
        int yLow = top_ + int((b + 1) / 2);
        int yHigh = yLow - int(oddRows);
        do {
            quadrant_.push_back({xRight, yLow});
            const std::int64_t e2 = 2 * err;
            if (e2 <= stepY) {
                ++yLow;
                --yHigh;
                stepY += growY;
                err += stepY;
            }
            if (e2 >= stepX || 2 * err > stepY) {
                ++xLeft;
                --xRight;
                stepX += growX;
                err += stepX;
            }
        } while (xLeft <= xRight);
        // A thin ellipse ends its walk before the tips; finish them in the middle column(s).
        while (yLow - yHigh <= b) {
            quadrant_.push_back({xRight + 1, yLow});
            ++yLow;
            --yHigh;
        }
    }

    int left_, top_, right_, bottom_;
    std::vector<Point>& quadrant_; // the lower right quadrant, from the middle down to the tip
};

} // namespace

// The disk is the filled integer ellipse of a width x width box, placed so that an odd width is
// centred and an even one reaches one pixel further up and to the left than down and right.
const std::vector<DiskRow>& penDisk(int width) {
    width = std::max(width, 1);
    // A map, not a vector: a reference handed out stays valid when other widths are added.
    thread_local std::map<int, std::vector<DiskRow>> cache;
    std::vector<DiskRow>& disk = cache[width];
    if (!disk.empty()) return disk;
    const int first = -(width / 2);
    const int last = first + width - 1;
    if (width <= 2) {
        for (int dy = first; dy <= last; ++dy)
            disk.push_back({dy, first, last});
        return disk;
    }
    std::vector<OutlineRow> rows;
    std::vector<Point> storage;
    EllipseOutline(first, first, last, last, storage).rows(rows);
    for (const OutlineRow& r : rows)
        disk.push_back({r.y, r.leftOuter, r.rightOuter});
    return disk;
}

namespace {

constexpr double nudgeX = 1e-6;
constexpr double nudgeY = 1e-9;

// Fills a convex quadrilateral: the pixels whose centres, nudged right and a hair down, lie
// inside it. Emit takes the pixels left..right of row y.
template <typename Emit> void fillConvex(const double (&corners)[4][2], Emit emit) {
    double area = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        area += corners[i][0] * corners[j][1] - corners[j][0] * corners[i][1];
    }
    const double sense = area >= 0 ? 1 : -1;
    double top = 1e18, bottom = -1e18;
    for (const auto& c : corners) {
        top = std::min(top, c[1]);
        bottom = std::max(bottom, c[1]);
    }
    for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
        const double yy = y + nudgeY;
        double lo = -1e18, hi = 1e18;
        bool empty = false;
        for (int i = 0; i < 4 && !empty; ++i) {
            const int j = (i + 1) % 4;
            // Inside means sense * cross(edge, point - corner) >= 0, linear in x.
            const double ex = corners[j][0] - corners[i][0];
            const double ey = corners[j][1] - corners[i][1];
            const double a = -sense * ey;
            const double rest = sense * (ex * (yy - corners[i][1]) + ey * corners[i][0]);
            if (std::abs(a) < 1e-12) {
                if (rest < 0) empty = true;
            } else if (a > 0) {
                lo = std::max(lo, -rest / a);
            } else {
                hi = std::min(hi, -rest / a);
            }
        }
        if (empty) continue;
        const int first = int(std::ceil(lo - nudgeX));
        const int last = int(std::floor(hi - nudgeX));
        if (first <= last) emit(first, last, y);
    }
}

// The band of a sloped segment for a pen of this width: a polygon whose corners lie across the
// ends of the segment, at whole pixels, filled like a polygon.
template <typename Emit> void slopedBand(int width, Point from, Point to, Emit emit) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // A sloped band is width wide across the segment, which is acrossX pixels along a row and
    // acrossY along a column. Each is split into two whole halves about the segment; the side of
    // the band that lies to the right gets the larger halves.
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    const double acrossX = width * std::abs(dy) / length;
    const double acrossY = width * std::abs(dx) / length;
    const double smallX = std::floor(acrossX / 2 + 0.5);
    const double largeX = std::floor((acrossX + 1) / 2 + 0.5);
    const double smallY = std::floor(acrossY / 2 + 0.5);
    const double largeY = std::floor((acrossY + 1) / 2 + 0.5);
    // Side 1 lies in the direction (-dy, dx) from the segment, side 2 opposite.
    const double signX = dy < 0 ? 1 : -1;
    const double signY = dx > 0 ? 1 : -1;
    const bool side1Right = dy < 0;
    const double ox1 = signX * (side1Right ? largeX : smallX);
    const double oy1 = signY * (side1Right ? largeY : smallY);
    const double ox2 = -signX * (side1Right ? smallX : largeX);
    const double oy2 = -signY * (side1Right ? smallY : largeY);
    const double corners[4][2] = {{from.x + ox1, from.y + oy1},
                                  {to.x + ox1, to.y + oy1},
                                  {to.x + ox2, to.y + oy2},
                                  {from.x + ox2, from.y + oy2}};
    fillConvex(corners, emit);
}

// The band of a diagonal step from (0, 0) to (dx, dy), as rows.
const std::vector<DiskRow>& diagonalStep(int width, int dx, int dy) {
    // A map, not a vector: a reference handed out stays valid when other widths are added.
    thread_local std::map<int, std::array<std::vector<DiskRow>, 4>> cache;
    std::vector<DiskRow>& rows = cache[width][std::size_t((dx > 0) * 2 + (dy > 0))];
    if (rows.empty()) {
        slopedBand(width, {0, 0}, {dx, dy}, [&](int first, int last, int y) {
            rows.push_back({y, first, last});
        });
        if (rows.empty()) rows.push_back({0, 0, 0}); // inside the disks; marks the entry done
    }
    return rows;
}

// Strokes paths with a wide pen: the body of every segment is the band of the pen's width
// centred on the ideal segment between the two pixel centres, and every vertex (the caps at the
// ends, the joins between segments) gets the pen's disk. The sink takes runs, span(left, right,
// y), and boxes, box(left, top, right, bottom), all inclusive.
template <typename Sink> class WideStroke {
  public:
    WideStroke(int width, Sink sink) : sink_(sink), disk_(penDisk(width)), width_(width) {}

    // A level or upright band covers the rows (or columns)
    // c - (width div 2) .. c - (width div 2) + width - 1.
    void body(Point from, Point to) {
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        if (dx == 0 && dy == 0) return;
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
            // A step to a neighbouring pixel, as along an outline. A level or upright step lies
            // inside the disks of its ends; a diagonal one has its band worked out once.
            if (dx == 0 || dy == 0) return;
            for (const DiskRow& r : diagonalStep(width_, dx, dy))
                sink_.span(from.x + r.left, from.x + r.right, from.y + r.dy);
            return;
        }
        if (dy == 0 || dx == 0) {
            const int first = dy == 0 ? from.y - width_ / 2 : from.x - width_ / 2;
            if (dy == 0) {
                sink_.box(std::min(from.x, to.x), first, std::max(from.x, to.x) - 1,
                          first + width_ - 1);
            } else {
                sink_.box(first, std::min(from.y, to.y), first + width_ - 1,
                          std::max(from.y, to.y) - 1);
            }
            return;
        }
        slopedBand(width_, from, to,
                   [this](int left, int right, int y) { sink_.span(left, right, y); });
    }

    void openPath(const Point* points, std::size_t count) {
        for (std::size_t i = 0; i + 1 < count; ++i)
            body(points[i], points[i + 1]);
        // Disks at neighbouring pixels of one row cover, row by row, one span together.
        for (std::size_t i = 0; i < count;) {
            std::size_t j = i + 1;
            int left = points[i].x, right = points[i].x;
            while (j < count && points[j].y == points[i].y &&
                   (points[j].x == left - 1 || points[j].x == right + 1)) {
                left = std::min(left, points[j].x);
                right = std::max(right, points[j].x);
                ++j;
            }
            for (const DiskRow& d : disk_)
                sink_.span(left + d.left, right + d.right, points[i].y + d.dy);
            i = j;
        }
    }

    void closedPath(const std::vector<Point>& points) {
        openPath(points.data(), points.size());
        if (points.size() > 2) body(points.back(), points.front());
    }

  private:
    Sink sink_;
    const std::vector<DiskRow>& disk_;
    int width_;
};

// Collects a wide stroke's runs.
struct SpanSink {
    std::vector<Span>& spans;
    void span(int left, int right, int y) { spans.push_back({y, left, right}); }
    void box(int left, int top, int right, int bottom) {
        for (int y = top; y <= bottom; ++y)
            span(left, right, y);
    }
};

WideStroke<SpanSink> collectingStroke(std::vector<Span>& spans, int width) {
    return WideStroke(width, SpanSink{spans});
}

// Draws a wide stroke's runs straight into the buffer.
struct PlotterSink {
    Plotter& plotter;
    std::uint32_t color;
    void span(int left, int right, int y) { plotter.span(left, right, y, color); }
    void box(int left, int top, int right, int bottom) {
        plotter.box(left, top, right, bottom, color);
    }
};

// The pixels of the one-pixel line from (x1, y1) towards (x2, y2), end point left out, with
// Bresenham's walk. A tie goes to the smaller minor coordinate (the upper pixel of a mostly
// horizontal line, the left one of a mostly vertical line) whichever way the line runs.
template <typename Visit> void walkLine(int x1, int y1, int x2, int y2, Visit visit) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    const bool horizontal = dx >= dy;
    const int major = horizontal ? dx : dy;
    const int minor = horizontal ? dy : dx;
    const int minorStep = horizontal ? sy : sx;
    const int bias = minorStep < 0 ? 1 : 0; // on a tie, step only towards the smaller coordinate
    int err = 2 * minor - major;
    int x = x1;
    int y = y1;
    for (int i = 0; i < major; ++i) {
        visit(x, y);
        if (err + bias > 0) {
            if (horizontal)
                y += sy;
            else
                x += sx;
            err -= 2 * major;
        }
        err += 2 * minor;
        if (horizontal)
            x += sx;
        else
            y += sy;
    }
}

void sortBox(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

// Whether a shape in the inclusive box, widened by the pen, can reach the buffer at all.
bool reachesBuffer(const PixelBuffer& buffer, int left, int top, int right, int bottom, int pen) {
    const std::int64_t margin = pen / 2 + 1;
    return std::int64_t(right) + margin >= 0 && std::int64_t(bottom) + margin >= 0 &&
           std::int64_t(left) - margin < buffer.width && std::int64_t(top) - margin < buffer.height;
}

std::int64_t cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    return ax * by - ay * bx;
}

// Orders directions (in y-up axes) by how far counter-clockwise they lie from a reference
// direction, exactly: the same direction compares equal.
class AngleFrom {
  public:
    AngleFrom(std::int64_t rx, std::int64_t ry) : rx_(rx), ry_(ry) {
        if (rx_ == 0 && ry_ == 0) rx_ = 1; // a ray through the centre itself points right
    }
    // True when direction p lies less far round than direction q.
    bool less(std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy) const {
        const int hp = half(px, py);
        const int hq = half(qx, qy);
        if (hp != hq) return hp < hq;
        return cross(px, py, qx, qy) > 0;
    }

  private:
    // 0 for angles in [0, pi) from the reference, 1 for [pi, 2 pi).
    int half(std::int64_t x, std::int64_t y) const {
        const std::int64_t c = cross(rx_, ry_, x, y);
        if (c > 0) return 0;
        if (c < 0) return 1;
        return rx_ * x + ry_ * y > 0 ? 0 : 1;
    }
    std::int64_t rx_, ry_;
};

// What a shape's pen covers, relative to the shape's box: the shape, the pen's width, the size of
// the box and, for an arc, its rays.
enum class Shape { rectangle, ellipse, arc };
using StrokeKey = std::array<int, 8>;

template <typename Build> const std::vector<Span>& stroke(const StrokeKey& key, Build build) {
    thread_local std::map<StrokeKey, std::vector<Span>> store;
    return remembered(store, key, [&](std::vector<Span>& spans) {
        build(spans);
        merge(spans);
    });
}

// The outline rows of the ellipse in the inclusive box 0..a x 0..b.
const std::vector<OutlineRow>& outlineRows(int a, int b) {
    thread_local std::map<std::pair<int, int>, std::vector<OutlineRow>> store;
    return remembered(store, std::pair(a, b), [&](std::vector<OutlineRow>& rows) {
        std::vector<Point> storage;
        EllipseOutline(0, 0, a, b, storage).rows(rows);
    });
}

} // namespace

PixelRect rectangle(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen,
                    Brush brush) {
    sortBox(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) return {};
    const int right = x2 - 1;
    const int bottom = y2 - 1;
    // The outline is the closed path through the four corner pixels. A 1 x 1 box is a path of
    // zero-length lines and draws nothing, and has no inside.
    if (x1 == right && y1 == bottom) return {};
    if (!reachesBuffer(buffer, x1, y1, right, bottom, pen.width)) return {};
    Plotter plotter(buffer, x1, y1, right, bottom, pen.width);
    if (pen.width <= 1 && brush.solid && pen.color == brush.color) {
        // Outline and inside together are the whole box in one colour.
        plotter.box(x1, y1, right, bottom, pen.color);
        return plotter.touched();
    }
    if (brush.solid) plotter.box(x1 + 1, y1 + 1, right - 1, bottom - 1, brush.color);
    if (pen.width <= 1) {
        plotter.span(x1, right, y1, pen.color);
        plotter.span(x1, right, bottom, pen.color);
        plotter.column(x1, y1 + 1, bottom - 1, pen.color);
        plotter.column(right, y1 + 1, bottom - 1, pen.color);
    } else {
        const int w = right - x1;
        const int h = bottom - y1;
        const StrokeKey key{int(Shape::rectangle), pen.width, w, h};
        plotter.spans(stroke(key,
                             [&](std::vector<Span>& spans) {
                                 std::vector<Point> corners{{0, 0}, {w, 0}, {w, h}, {0, h}};
                                 corners.erase(std::unique(corners.begin(), corners.end()),
                                               corners.end());
                                 if (corners.size() > 1 && corners.back() == corners.front())
                                     corners.pop_back();
                                 collectingStroke(spans, pen.width).closedPath(corners);
                             }),
                      x1, y1, pen.color);
    }
    return plotter.touched();
}

PixelRect ellipse(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen, Brush brush) {
    sortBox(x1, y1, x2, y2);
    if (x2 - x1 <= 2 || y2 - y1 <= 2) return rectangle(buffer, x1, y1, x2, y2, pen, brush);
    if (!reachesBuffer(buffer, x1, y1, x2 - 1, y2 - 1, pen.width)) return {};
    const int a = x2 - 1 - x1;
    const int b = y2 - 1 - y1;
    const std::vector<OutlineRow>& rows = outlineRows(a, b);
    Plotter plotter(buffer, x1, y1, x2 - 1, y2 - 1, pen.width);
    if (pen.width <= 1) {
        // Each row is written once: the brush shows only between the outline's two runs.
        const bool oneColour = brush.solid && brush.color == pen.color;
        for (const OutlineRow& r : rows) {
            const int y = y1 + r.y;
            if (oneColour || r.leftInner >= r.rightInner - 1) {
                plotter.span(x1 + r.leftOuter, x1 + r.rightOuter, y, pen.color);
                continue;
            }
            plotter.span(x1 + r.leftOuter, x1 + r.leftInner, y, pen.color);
            if (brush.solid)
                plotter.span(x1 + r.leftInner + 1, x1 + r.rightInner - 1, y, brush.color);
            plotter.span(x1 + r.rightInner, x1 + r.rightOuter, y, pen.color);
        }
        return plotter.touched();
    }
    if (brush.solid) {
        for (const OutlineRow& r : rows)
            plotter.span(x1 + r.leftOuter, x1 + r.rightOuter, y1 + r.y, brush.color);
    }
    const StrokeKey key{int(Shape::ellipse), pen.width, a, b};
    plotter.spans(stroke(key,
                         [&](std::vector<Span>& spans) {
                             std::vector<Point> storage;
                             std::vector<Point> loop;
                             EllipseOutline(0, 0, a, b, storage).loop(loop);
                             collectingStroke(spans, pen.width).closedPath(loop);
                         }),
                  x1, y1, pen.color);
    return plotter.touched();
}

namespace {

// The pixels of the arc in the inclusive box 0..a x 0..b from the ray through (x3, y3) to the ray
// through (x4, y4), as spans.
void arcSpans(int a, int b, int x3, int y3, int x4, int y4, int width, std::vector<Span>& spans) {
    std::vector<Point> loop;
    std::vector<Point> storage;
    EllipseOutline(0, 0, a, b, storage).loop(loop);
    const std::size_t n = loop.size();

    // Angles are taken about the box centre, in y-up axes so that counter-clockwise on the
    // screen is the positive sense.
    const int cx = (a + 1) / 2;
    const int cy = (b + 1) / 2;
    const std::int64_t sx = x3 - cx, sy = cy - y3;
    const std::int64_t ex = x4 - cx, ey = cy - y4;
    const AngleFrom fromStart(sx, sy);
    const AngleFrom fromEnd(ex, ey);
    // The first outline pixel at or past a ray, going round from it: the least far round.
    auto firstPast = [&](const AngleFrom& from) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i) {
            if (from.less(loop[i].x - cx, cy - loop[i].y, loop[best].x - cx, cy - loop[best].y))
                best = i;
        }
        return best;
    };
    const std::size_t start = firstPast(fromStart);
    const std::size_t end = firstPast(fromEnd);
    const bool sameRay = !fromStart.less(ex, ey, sx, sy) && !fromStart.less(sx, sy, ex, ey);
    // The path runs from the start pixel round to the end pixel; equal rays go all the way
    // round, back to the start.
    std::size_t count = (end + n - start) % n + 1;
    if (sameRay) count = n + 1;

    std::vector<Point> path;
    for (std::size_t i = 0; i < count; ++i)
        path.push_back(loop[(start + i) % n]);
    if (width <= 1) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            spans.push_back({path[i].y, path[i].x, path[i].x});
    } else {
        collectingStroke(spans, width).openPath(path.data(), path.size());
    }
}

} // namespace

PixelRect arc(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
              int y4, Pen pen) {
    sortBox(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) return {};
    if (!reachesBuffer(buffer, x1, y1, x2 - 1, y2 - 1, pen.width)) return {};
    const int width = std::max(pen.width, 1);
    const StrokeKey key{int(Shape::arc), width,   x2 - 1 - x1, y2 - 1 - y1,
                        x3 - x1,         y3 - y1, x4 - x1,     y4 - y1};
    Plotter plotter(buffer, x1, y1, x2 - 1, y2 - 1, pen.width);
    plotter.spans(stroke(key,
                         [&](std::vector<Span>& spans) {
                             arcSpans(key[2], key[3], key[4], key[5], key[6], key[7], width, spans);
                         }),
                  x1, y1, pen.color);
    return plotter.touched();
}

PixelRect line(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen) {
    if (x1 == x2 && y1 == y2) return {};
    if (!reachesBuffer(buffer, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                       std::max(y1, y2), pen.width)) {
        return {};
    }
    Plotter plotter(buffer, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                    pen.width);
    if (pen.width <= 1) {
        if (y1 == y2) {
            plotter.span(std::min(x1, x2 + 1), std::max(x1, x2 - 1), y1, pen.color);
        } else if (x1 == x2) {
            plotter.column(x1, std::min(y1, y2 + 1), std::max(y1, y2 - 1), pen.color);
        } else {
            // Neighbouring pixels of a row go out as one span.
            Span run{y1, x1, x1};
            bool started = false;
            walkLine(x1, y1, x2, y2, [&](int x, int y) {
                if (started && y == run.y && (x == run.left - 1 || x == run.right + 1)) {
                    run.left = std::min(run.left, x);
                    run.right = std::max(run.right, x);
                    return;
                }
                if (started) plotter.span(run.left, run.right, run.y, pen.color);
                run = {y, x, x};
                started = true;
            });
            plotter.span(run.left, run.right, run.y, pen.color);
        }
        return plotter.touched();
    }
    // Lines are not remembered: their sloped bands are worked out in floating point at their
    // place, and moving them could move a pixel that lies exactly on an edge.
    const Point ends[2] = {{x1, y1}, {x2, y2}};
    WideStroke(pen.width, PlotterSink{plotter, pen.color}).openPath(ends, 2);
    return plotter.touched();
}

} // namespace raster
