// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The shape canvas of the platform without the platform: colours, a pen and a brush that persist
// between drawings with the platform's coupling rules in their setters, and the shape primitives
// drawn by raster.h. Where the pixels live is the subclass's: a form's surface, or a plain buffer
// (BufferCanvas) for painting where no window exists.
// Colours are 32-bit values: RGB as 00BBGGRR, or a desktop system colour as FF0000nn, resolved
// to RGB only when something is drawn. The system colours of this desktop are one fixed table.
#pragma once

#include "raster/raster.h"

#include <cstdint>
#include <vector>

namespace raster {

using TColor = std::uint32_t;

constexpr TColor rgb(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

constexpr TColor clBlack = rgb(0x00, 0x00, 0x00);
constexpr TColor clWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr TColor clRed = rgb(0xFF, 0x00, 0x00);
constexpr TColor clLime = rgb(0x00, 0xFF, 0x00);
constexpr TColor clBlue = rgb(0x00, 0x00, 0xFF);
constexpr TColor clYellow = rgb(0xFF, 0xFF, 0x00);
constexpr TColor clGreen = rgb(0x00, 0x80, 0x00);
constexpr TColor clMaroon = rgb(0x80, 0x00, 0x00);
constexpr TColor clFuchsia = rgb(0xFF, 0x00, 0xFF);
constexpr TColor clMedGray = rgb(0xA0, 0xA0, 0xA4);

// System colours: top byte FF, the desktop's colour index in the low byte.
constexpr TColor systemColor(int index) {
    return 0xFF000000u | TColor(index & 0xFF);
}
constexpr TColor clWindow = systemColor(5);
constexpr TColor clMenuText = systemColor(7);
constexpr TColor clWindowText = systemColor(8);
constexpr TColor clBtnFace = systemColor(15);
constexpr TColor clBtnShadow = systemColor(16);
constexpr TColor clHotLight = systemColor(26);

// The colour as 0xFFRRGGBB, system colours resolved through the desktop table.
std::uint32_t colorToRgb(TColor color);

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

    // The pixels to draw into, asked for by every primitive: a target may move or grow them
    // between drawings.
    virtual PixelBuffer target() = 0;
    // Where client (0, 0) lies in the target's pixels.
    virtual Point clientOrigin() const = 0;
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
    PixelBuffer target() override { return {pixels_.data(), width_, height_, width_}; }
    Point clientOrigin() const override { return {0, 0}; }
    void changed(const PixelRect&) override {}

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace raster
