// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/canvas.h"

#include <algorithm>

namespace raster {

namespace {

Pen penOf(const TPen& pen) {
    return {colorToRgb(pen.color()), pen.width()};
}

// A clear brush still hands over its colour, but the second value is false and tells the primitive
// not to fill.
Brush brushOf(const TBrush& brush) {
    return {colorToRgb(brush.color()), brush.style() == TBrushStyle::bsSolid};
}

} // namespace

void ShapeCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    // The origin is added to both corners: with (10, 20), an ellipse from (0, 0) to (5, 5) is
    // drawn from (10, 20) to (15, 25).
    const auto [pixels, o] = target();
    report(ellipse(pixels, x1 + o.x, y1 + o.y, x2 + o.x, y2 + o.y, penOf(Pen), brushOf(Brush)));
}

void ShapeCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const auto [pixels, o] = target();
    report(rectangle(pixels, x1 + o.x, y1 + o.y, x2 + o.x, y2 + o.y, penOf(Pen), brushOf(Brush)));
}

void ShapeCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const auto [pixels, o] = target();
    report(arc(pixels, x1 + o.x, y1 + o.y, x2 + o.x, y2 + o.y, x3 + o.x, y3 + o.y, x4 + o.x,
               y4 + o.y, penOf(Pen)));
}

// Kept in client coordinates, without the origin. LineTo adds the origin of its own moment to both
// ends, so a scroll in between does not bend the line.
void ShapeCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void ShapeCanvas::LineTo(int x, int y) {
    const auto [pixels, o] = target();
    report(line(pixels, penPos_.x + o.x, penPos_.y + o.y, x + o.x, y + o.y, penOf(Pen)));
    // The pen moves on even when no pixel changed, so the next LineTo starts here.
    penPos_ = {x, y};
}

// A negative size becomes 0, as it would turn into a huge number as size_t. Both sides are widened
// before multiplying, since 50000 times 50000 does not fit a 32-bit int. pixels_ must stay
// declared after the two sizes it is computed from.
BufferCanvas::BufferCanvas(int width, int height, TColor background)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(std::size_t(width_) * std::size_t(height_), colorToRgb(background)) {}

} // namespace raster
