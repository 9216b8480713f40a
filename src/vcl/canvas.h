// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas of a form: a pen, a brush and a font that persist between drawings, with the
// platform's coupling rules in their setters, and the shape and text primitives. Shapes are
// rasterised by raster/raster.h with the rules of docs/raster-rules.md; text goes through Qt.
// The pixels live in the form's Surface, which shows them.
#pragma once

#include "vcl/graphics.h"

#include <QString>

namespace vcl {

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

// Coordinates are client coordinates of the form; the surface's client origin maps them to the
// image. Every primitive tells the surface once which part of the image it changed.
class TCanvas {
  public:
    explicit TCanvas(Surface& surface);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString& text);

    QPoint penPos() const { return penPos_; }

  private:
    Surface& surface_;
    QPoint penPos_{0, 0};
};

} // namespace vcl
