// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas of a form: the core shape canvas (raster/canvas.h) drawing into the form's Surface,
// which shows the pixels, and a font that persists between drawings for the text primitive.
// Text goes through Qt.
#pragma once

#include "raster/canvas.h"
#include "vcl/graphics.h"

#include <QString>

namespace vcl {

using raster::TBrush;
using raster::TBrushStyle;
using raster::TPen;

// Every primitive tells the surface once which part of the image it changed.
class TCanvas final : public raster::ShapeCanvas {
  public:
    explicit TCanvas(Surface& surface);

    TFont Font;

    void TextOut(int x, int y, const QString& text);

  private:
    Target target() override;
    void changed(const raster::PixelRect& rect) override;

    Surface& surface_;
};

} // namespace vcl
