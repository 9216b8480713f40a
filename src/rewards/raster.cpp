#include "rewards/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace rechnolo::raster {

namespace {

// Writes horizontal runs of pixels, clipped to the buffer, and remembers what it wrote.
class Plotter {
public:
    explicit Plotter(const PixelBuffer& buffer) : buffer_(buffer) {}

    // Pixels left..right (inclusive) of row y.
    void span(int left, int right, int y, std::uint32_t color)
    {
        if (y < 0 || y >= buffer_.height) return;
        left = std::max(left, 0);
        right = std::min(right, buffer_.width - 1);
        if (left > right) return;
        std::uint32_t* row = buffer_.pixels + std::ptrdiff_t(y) * buffer_.stride;
        std::fill(row + left, row + right + 1, color);
        touched_.left = std::min(touched_.left, left);
        touched_.right = std::max(touched_.right, right + 1);
        touched_.top = std::min(touched_.top, y);
        touched_.bottom = std::max(touched_.bottom, y + 1);
    }
    void pixel(int x, int y, std::uint32_t color) { span(x, x, y, color); }

    PixelRect touched() const { return touched_.isEmpty() ? PixelRect{} : touched_; }

private:
    const PixelBuffer& buffer_;
    PixelRect touched_{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
};

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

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
        : left_(left), top_(top), right_(right), bottom_(bottom), quadrant_(storage)
    {
        walkQuadrant();
    }

    // The rows from top to bottom.
    void rows(std::vector<OutlineRow>& out) const
    {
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
            out.push_back({firstLow + j, mirrorX - outer[j], mirrorX - inner[j], inner[j], outer[j]});
        }
    }

    // Every outline pixel once, in counter-clockwise order on the screen, starting at the right
    // end of the middle row(s) and going up.
    void loop(std::vector<Point>& out) const
    {
        out.clear();
        const int mirrorX = left_ + right_;
        const int mirrorY = top_ + bottom_;
        auto add = [&](Point p) {
            if (out.empty() || !(out.back() == p)) out.push_back(p);
        };
        const std::size_t n = quadrant_.size();
        for (std::size_t i = 0; i < n; ++i) add({quadrant_[i].x, mirrorY - quadrant_[i].y});
        for (std::size_t i = n; i-- > 0;)
            add({mirrorX - quadrant_[i].x, mirrorY - quadrant_[i].y});
        for (std::size_t i = 0; i < n; ++i) add({mirrorX - quadrant_[i].x, quadrant_[i].y});
        for (std::size_t i = n; i-- > 0;) add(quadrant_[i]);
        while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    }

private:
    void walkQuadrant()
    {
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
const std::vector<DiskRow>& penDisk(int width)
{
    width = std::max(width, 1);
    thread_local std::vector<std::vector<DiskRow>> cache;
    if (int(cache.size()) <= width) cache.resize(std::size_t(width) + 1);
    std::vector<DiskRow>& disk = cache[std::size_t(width)];
    if (!disk.empty()) return disk;
    const int first = -(width / 2);
    const int last = first + width - 1;
    if (width <= 2) {
        for (int dy = first; dy <= last; ++dy) disk.push_back({dy, first, last});
        return disk;
    }
    std::vector<OutlineRow> rows;
    std::vector<Point> storage;
    EllipseOutline(first, first, last, last, storage).rows(rows);
    for (const OutlineRow& r : rows) disk.push_back({r.y, r.leftOuter, r.rightOuter});
    return disk;
}

namespace {

// Strokes paths with a wide pen: the body of every segment is the band of the pen's width
// centred on the ideal segment between the two pixel centres, and every vertex (the caps at the
// ends, the joins between segments) gets the pen's disk.
class WideStroke {
public:
    WideStroke(Plotter& plotter, Pen pen)
        : plotter_(plotter), disk_(penDisk(pen.width)), width_(pen.width), color_(pen.color)
    {
    }

    void vertex(Point p)
    {
        for (const DiskRow& d : disk_) plotter_.span(p.x + d.left, p.x + d.right, p.y + d.dy, color_);
    }

    // The band of the segment: a polygon whose corners lie across the ends of the segment, at
    // whole pixels, filled like a polygon. A level or upright band covers the rows (or columns)
    // c - (width div 2) .. c - (width div 2) + width - 1.
    void body(Point from, Point to)
    {
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        if (dx == 0 && dy == 0) return;
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
            // A step to a neighbouring pixel, as along an outline. A level or upright step lies
            // inside the disks of its ends; a diagonal one has its band worked out once.
            if (dx == 0 || dy == 0) return;
            for (const DiskRow& r : diagonalStep(width_, dx, dy))
                plotter_.span(from.x + r.left, from.x + r.right, from.y + r.dy, color_);
            return;
        }
        if (dy == 0 || dx == 0) {
            const int first = dy == 0 ? from.y - width_ / 2 : from.x - width_ / 2;
            if (dy == 0) {
                for (int y = first; y < first + width_; ++y)
                    plotter_.span(std::min(from.x, to.x), std::max(from.x, to.x) - 1, y, color_);
            } else {
                for (int y = std::min(from.y, to.y); y < std::max(from.y, to.y); ++y)
                    plotter_.span(first, first + width_ - 1, y, color_);
            }
            return;
        }
        sloped(from, to, [&](int first, int last, int y) { plotter_.span(first, last, y, color_); });
    }

    template <typename Emit>
    void sloped(Point from, Point to, Emit emit) const
    {
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        // A sloped band is width wide across the segment, which is acrossX pixels along a row
        // and acrossY along a column. Each is split into two whole halves about the segment;
        // the side of the band that lies to the right gets the larger halves.
        const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
        const double acrossX = width_ * std::abs(dy) / length;
        const double acrossY = width_ * std::abs(dx) / length;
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

    // Fills a convex quadrilateral: the pixels whose centres, nudged right and a hair down,
    // lie inside it.
    template <typename Emit>
    static void fillConvex(const double (&corners)[4][2], Emit emit)
    {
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

    // The band of a diagonal step from (0, 0) to (dx, dy), as rows.
    static const std::vector<DiskRow>& diagonalStep(int width, int dx, int dy)
    {
        thread_local std::vector<std::array<std::vector<DiskRow>, 4>> cache;
        if (int(cache.size()) <= width) cache.resize(std::size_t(width) + 1);
        std::vector<DiskRow>& rows = cache[std::size_t(width)][std::size_t((dx > 0) * 2 + (dy > 0))];
        if (rows.empty()) {
            const PixelBuffer none;
            Plotter unused(none);
            WideStroke(unused, Pen{0, width}).sloped({0, 0}, {dx, dy}, [&](int first, int last, int y) {
                rows.push_back({y, first, last});
            });
            if (rows.empty()) rows.push_back({0, 0, 0}); // inside the disks; marks the entry done
        }
        return rows;
    }

    void openPath(const Point* points, std::size_t count)
    {
        for (std::size_t i = 0; i + 1 < count; ++i) body(points[i], points[i + 1]);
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
                plotter_.span(left + d.left, right + d.right, points[i].y + d.dy, color_);
            i = j;
        }
    }

    void closedPath(const std::vector<Point>& points)
    {
        openPath(points.data(), points.size());
        if (points.size() > 2) body(points.back(), points.front());
    }

private:
    static constexpr double nudgeX = 1e-6;
    static constexpr double nudgeY = 1e-9;

    Plotter& plotter_;
    const std::vector<DiskRow>& disk_;
    int width_;
    std::uint32_t color_;
};

// The pixels of the one-pixel line from (x1, y1) towards (x2, y2), end point left out, with
// Bresenham's walk. A tie goes to the smaller minor coordinate (the upper pixel of a mostly
// horizontal line, the left one of a mostly vertical line) whichever way the line runs.
template <typename Visit>
void walkLine(int x1, int y1, int x2, int y2, Visit visit)
{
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
            if (horizontal) y += sy;
            else x += sx;
            err -= 2 * major;
        }
        err += 2 * minor;
        if (horizontal) x += sx;
        else y += sy;
    }
}

void sortBox(int& x1, int& y1, int& x2, int& y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

// Whether a shape in the inclusive box, widened by the pen, can reach the buffer at all.
bool reachesBuffer(const PixelBuffer& buffer, int left, int top, int right, int bottom, int pen)
{
    const std::int64_t margin = pen / 2 + 1;
    return std::int64_t(right) + margin >= 0 && std::int64_t(bottom) + margin >= 0 &&
           std::int64_t(left) - margin < buffer.width &&
           std::int64_t(top) - margin < buffer.height;
}

std::int64_t cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
{
    return ax * by - ay * bx;
}

// Orders directions (in y-up axes) by how far counter-clockwise they lie from a reference
// direction, exactly: the same direction compares equal.
class AngleFrom {
public:
    AngleFrom(std::int64_t rx, std::int64_t ry) : rx_(rx), ry_(ry)
    {
        if (rx_ == 0 && ry_ == 0) rx_ = 1; // a ray through the centre itself points right
    }
    // True when direction p lies less far round than direction q.
    bool less(std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy) const
    {
        const int hp = half(px, py);
        const int hq = half(qx, qy);
        if (hp != hq) return hp < hq;
        return cross(px, py, qx, qy) > 0;
    }

private:
    // 0 for angles in [0, pi) from the reference, 1 for [pi, 2 pi).
    int half(std::int64_t x, std::int64_t y) const
    {
        const std::int64_t c = cross(rx_, ry_, x, y);
        if (c > 0) return 0;
        if (c < 0) return 1;
        return rx_ * x + ry_ * y > 0 ? 0 : 1;
    }
    std::int64_t rx_, ry_;
};

} // namespace

PixelRect rectangle(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen,
                    Brush brush)
{
    sortBox(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) return {};
    const int right = x2 - 1;
    const int bottom = y2 - 1;
    if (!reachesBuffer(buffer, x1, y1, right, bottom, pen.width)) return {};
    Plotter plotter(buffer);
    if (brush.solid) {
        for (int y = y1 + 1; y < bottom; ++y) plotter.span(x1 + 1, right - 1, y, brush.color);
    }
    // The outline is the closed path through the four corner pixels. A 1 x 1 box is a path of
    // zero-length lines and draws nothing.
    if (x1 == right && y1 == bottom) return plotter.touched();
    if (pen.width <= 1) {
        plotter.span(x1, right, y1, pen.color);
        plotter.span(x1, right, bottom, pen.color);
        for (int y = y1 + 1; y < bottom; ++y) {
            plotter.pixel(x1, y, pen.color);
            plotter.pixel(right, y, pen.color);
        }
    } else {
        thread_local std::vector<Point> corners;
        corners = {{x1, y1}, {right, y1}, {right, bottom}, {x1, bottom}};
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        if (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
        WideStroke(plotter, pen).closedPath(corners);
    }
    return plotter.touched();
}

PixelRect ellipse(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen, Brush brush)
{
    sortBox(x1, y1, x2, y2);
    if (x2 - x1 <= 2 || y2 - y1 <= 2) return rectangle(buffer, x1, y1, x2, y2, pen, brush);
    if (!reachesBuffer(buffer, x1, y1, x2 - 1, y2 - 1, pen.width)) return {};
    thread_local std::vector<Point> storage;
    const EllipseOutline outline(x1, y1, x2 - 1, y2 - 1, storage);
    thread_local std::vector<OutlineRow> rows;
    outline.rows(rows);
    Plotter plotter(buffer);
    if (brush.solid) {
        for (const OutlineRow& r : rows) plotter.span(r.leftOuter, r.rightOuter, r.y, brush.color);
    }
    if (pen.width <= 1) {
        for (const OutlineRow& r : rows) {
            if (r.leftInner >= r.rightInner - 1) {
                plotter.span(r.leftOuter, r.rightOuter, r.y, pen.color);
            } else {
                plotter.span(r.leftOuter, r.leftInner, r.y, pen.color);
                plotter.span(r.rightInner, r.rightOuter, r.y, pen.color);
            }
        }
    } else {
        thread_local std::vector<Point> loop;
        outline.loop(loop);
        WideStroke(plotter, pen).closedPath(loop);
    }
    return plotter.touched();
}

PixelRect arc(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
              int y4, Pen pen)
{
    sortBox(x1, y1, x2, y2);
    if (x1 == x2 || y1 == y2) return {};
    if (!reachesBuffer(buffer, x1, y1, x2 - 1, y2 - 1, pen.width)) return {};
    thread_local std::vector<Point> loop;
    thread_local std::vector<Point> storage;
    EllipseOutline(x1, y1, x2 - 1, y2 - 1, storage).loop(loop);
    const std::size_t n = loop.size();

    // Angles are taken about the box centre, in y-up axes so that counter-clockwise on the
    // screen is the positive sense.
    const int cx = x1 + (x2 - x1) / 2;
    const int cy = y1 + (y2 - y1) / 2;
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

    thread_local std::vector<Point> path;
    path.clear();
    for (std::size_t i = 0; i < count; ++i) path.push_back(loop[(start + i) % n]);
    Plotter plotter(buffer);
    if (pen.width <= 1) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            plotter.pixel(path[i].x, path[i].y, pen.color);
    } else {
        WideStroke(plotter, pen).openPath(path.data(), path.size());
    }
    return plotter.touched();
}

PixelRect line(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen)
{
    if (x1 == x2 && y1 == y2) return {};
    if (!reachesBuffer(buffer, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                       std::max(y1, y2), pen.width)) {
        return {};
    }
    Plotter plotter(buffer);
    if (pen.width <= 1) {
        if (y1 == y2) {
            plotter.span(std::min(x1, x2 + 1), std::max(x1, x2 - 1), y1, pen.color);
        } else {
            walkLine(x1, y1, x2, y2, [&](int x, int y) { plotter.pixel(x, y, pen.color); });
        }
        return plotter.touched();
    }
    const Point ends[2] = {{x1, y1}, {x2, y2}};
    WideStroke(plotter, pen).openPath(ends, 2);
    return plotter.touched();
}

} // namespace rechnolo::raster
