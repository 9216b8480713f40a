// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A small rasteriser for the platform canvas's primitives (ellipse, rectangle, arc, line) with
// the platform's own raster rules, written down in docs/raster-rules.md. It writes 0xFFRRGGBB
// pixels into a caller's 32-bit buffer and clips to it; it knows no Qt, no canvas state and no
// colour roles.
#pragma once

#include <cstdint>
#include <vector>

namespace raster {

// A point in pixels (client or slot coordinates); plain values, so that tables of them can be
// worked out at compile time.
struct Point {
    int x, y;
    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
};

// A 32-bit pixel buffer; stride is the distance between rows in pixels, not bytes.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// A pixel rectangle with exclusive right and bottom edges; empty when right <= left.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
};

// A solid pen: width 1 (or less) is the one-pixel pen, wider pens are stroked with a disk.
struct Pen {
    std::uint32_t color = 0xFF000000u;
    int width = 1;
};

// A brush fills the inside of a shape when it is solid.
struct Brush {
    std::uint32_t color = 0xFF000000u;
    bool solid = true;
};

// Every primitive returns the pixels it wrote, clipped to the buffer (empty if none).
PixelRect ellipse(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen, Brush brush);
PixelRect rectangle(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen,
                    Brush brush);
PixelRect arc(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
              int y4, Pen pen);
// The line from (x1, y1) towards (x2, y2); a one-pixel pen leaves the end point out.
PixelRect line(const PixelBuffer& buffer, int x1, int y1, int x2, int y2, Pen pen);

// The pen's round cap and join for a pen of this width (2 or more): rows from dy = -(width div 2)
// downwards, each covering dx left..right around the pixel that the pen is centred on.
struct DiskRow {
    int dy, left, right;
};
// The rows stay valid for the life of the calling thread.
const std::vector<DiskRow>& penDisk(int width);

} // namespace raster
