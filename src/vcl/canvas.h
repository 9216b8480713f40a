// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The canvas of a form: the core shape canvas (raster/canvas.h) drawing into the pixels that the
// form's platform keeps for it, and a font that persists between drawings for the text
// primitive. Text is set by the platform.
#pragma once

#include "raster/canvas.h"
#include "vcl/graphics.h"

#include <string>

namespace vcl {

using raster::TBrush;
using raster::TBrushStyle;
using raster::TPen;

class FormPeer;

// Every primitive tells the platform once which part of the pixels it changed.
class TCanvas final : public raster::ShapeCanvas {
  public:
    explicit TCanvas(FormPeer& form);

    TFont Font;

    // The text in Font, its top-left corner at (x, y); with a solid brush on the brush's colour.
    void TextOut(int x, int y, const std::string& text);

  private:
    Target target() override;
    void changed(const raster::PixelRect& rect) override;

    FormPeer& form_;
};

} // namespace vcl
