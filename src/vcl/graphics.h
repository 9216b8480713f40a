// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours, fonts, places and sizes of the form library, and what the platform measures of text.
// The colours are raster/colour.h's; text is UTF-8.
#pragma once

#include "raster/colour.h"
#include "raster/raster.h"

#include <string>
#include <string_view>

namespace vcl {

// The colours are the core canvas's; their names stay those of the platform's.
using raster::clBlack;
using raster::clBlue;
using raster::clBtnFace;
using raster::clBtnShadow;
using raster::clFuchsia;
using raster::clGreen;
using raster::clHotLight;
using raster::clLime;
using raster::clMaroon;
using raster::clMedGray;
using raster::clMenuText;
using raster::clRed;
using raster::clWhite;
using raster::clWindow;
using raster::clWindowText;
using raster::clYellow;
using raster::colorToRgb;
using raster::rgb;
using raster::systemColor;
using raster::TColor;

// A point in a form's own pixels.
using TPoint = raster::Point;

struct TSize {
    int width = 0;
    int height = 0;
    bool operator==(const TSize&) const = default;
};

// A rectangle by its top-left corner and its size; right and bottom are the first pixels past it.
struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const TRect&) const = default;
};

enum class FontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4 };
using FontStyles = unsigned;
constexpr FontStyles fsBold = unsigned(FontStyle::Bold);
constexpr FontStyles fsItalic = unsigned(FontStyle::Italic);
constexpr FontStyles fsUnderline = unsigned(FontStyle::Underline);

// A font by face name; size is the character (em) height in pixels.
struct TFont {
    std::string name = "MS Sans Serif";
    int size = 11;
    FontStyles style = 0;
    TColor color = clWindowText;

    bool operator==(const TFont&) const = default;
};

// What the platform measures of text set in a font at a form's own pixels (unscaled). Each
// backend answers for the faces that stand in for the names on it.
// The advance of the text, in pixels.
int textWidth(const TFont& font, std::string_view text);
// The height of a line as the requested face would have it, so that the layout keeps its
// spacing whichever face stands in.
int lineHeight(const TFont& font);
// How far below the top of its line the text's baseline lies.
int baseline(const TFont& font);

} // namespace vcl
