// The canvas of a form as the platform's TCanvas has it: a pen, a brush and a font that persist
// between drawings, with the platform's coupling rules in their setters, and the primitives that
// the smileys use. Shapes are rasterised by rewards/raster.h with the platform's raster rules;
// text goes through Qt. The pixels live in the form's vcl::Surface, which shows them.
#pragma once

#include "vcl/graphics.h"

#include <QString>

namespace rechnolo {

enum class TBrushStyle { bsSolid, bsClear };

// A solid pen. A negative width is ignored and the width stays as it was.
class TPen {
  public:
    vcl::TColor color() const { return color_; }
    void setColor(vcl::TColor color) { color_ = color; }
    int width() const { return width_; }
    void setWidth(int width) {
        if (width >= 0) width_ = width;
    }

  private:
    vcl::TColor color_ = vcl::clBlack;
    int width_ = 1;
};

// Setting a colour while the brush is clear makes it solid; making it clear sets the colour to
// white; making it solid leaves the colour.
class TBrush {
  public:
    vcl::TColor color() const { return color_; }
    void setColor(vcl::TColor color) {
        color_ = color;
        style_ = TBrushStyle::bsSolid;
    }
    TBrushStyle style() const { return style_; }
    void setStyle(TBrushStyle style) {
        style_ = style;
        if (style == TBrushStyle::bsClear) color_ = vcl::clWhite;
    }

  private:
    vcl::TColor color_ = vcl::clWhite;
    TBrushStyle style_ = TBrushStyle::bsSolid;
};

// Coordinates are client coordinates of the form; the surface's client origin maps them to the
// image. Every primitive tells the surface once which part of the image it changed.
class TCanvas {
  public:
    explicit TCanvas(vcl::Surface& surface);

    TPen Pen;
    TBrush Brush;
    vcl::TFont Font;

    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString& text);

    QPoint penPos() const { return penPos_; }

  private:
    vcl::Surface& surface_;
    QPoint penPos_{0, 0};
};

} // namespace rechnolo
