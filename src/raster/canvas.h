// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The shape canvas of the platform without the platform: a pen and a brush that persist between
// drawings with the platform's coupling rules in their setters, and the shape primitives drawn by
// raster.h. Where the pixels live is the subclass's: a form's surface, or a plain buffer
// (BufferCanvas) for painting where no window exists.
#pragma once

#include "raster/colour.h"
#include "raster/raster.h"

#include <cstdint>
#include <vector>

namespace raster {

enum class TBrushStyle { bsSolid, bsClear };

// A solid pen. A negative width is ignored and the width stays as it was.
class TPen {
  public:
    TColor color() const { return color_; }
    void setColor(TColor color) { color_ = color; }
    int width() const { return width_; }
    void setWidth(int width) {
        if (width >= 0) width_ = width;
    }

  private:
    TColor color_ = clBlack;
    int width_ = 1;
};

// Setting a colour while the brush is clear makes it solid; making it clear sets the colour to
// white; making it solid leaves the colour.
class TBrush {
  public:
    TColor color() const { return color_; }
    void setColor(TColor color) {
        color_ = color;
        style_ = TBrushStyle::bsSolid;
    }
    TBrushStyle style() const { return style_; }
    void setStyle(TBrushStyle style) {
        style_ = style;
        if (style == TBrushStyle::bsClear) color_ = clWhite;
    }

  private:
    TColor color_ = clWhite;
    TBrushStyle style_ = TBrushStyle::bsSolid;
};

// Coordinates are client coordinates; the target's client origin maps them to its pixels. Every
// primitive reports once which pixels it changed, and nothing when it drew none.
class ShapeCanvas {
  public:
    TPen Pen;
    TBrush Brush;

    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    Point penPos() const { return penPos_; }

  protected:
    ShapeCanvas() = default;
    ShapeCanvas(const ShapeCanvas&) = default;
    ShapeCanvas& operator=(const ShapeCanvas&) = default;
    ~ShapeCanvas() = default;

    // The pixels to draw into and where client (0, 0) lies in them, asked for by every
    // primitive (one call: each is a call through the subclass): a target may move or grow its
    // pixels, or scroll, between drawings.
    struct Target {
        PixelBuffer pixels;
        Point origin;
    };
    virtual Target target() = 0;
    // The pixels a primitive changed (target coordinates, never empty).
    virtual void changed(const PixelRect& rect) = 0;

  private:
    void report(const PixelRect& rect) {
        if (!rect.isEmpty()) changed(rect);
    }

    Point penPos_{0, 0};
};

// A canvas on pixels of its own, with client (0, 0) at the top left: the smiley painters' pixels
// with no platform at all.
class BufferCanvas final : public ShapeCanvas {
  public:
    // Every pixel starts as the background colour.
    BufferCanvas(int width, int height, TColor background);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row after row, 0xFFRRGGBB.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::uint32_t pixel(int x, int y) const {
        return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }

  protected:
    Target target() override { return {{pixels_.data(), width_, height_, width_}, {0, 0}}; }
    void changed(const PixelRect&) override {}

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace raster
