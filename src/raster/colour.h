// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours are 32-bit values: RGB as 00BBGGRR, or a desktop system colour as FF0000nn, resolved
// to RGB only when something is drawn. The system colours of this desktop are one fixed table.
#pragma once

#include <cstdint>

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

// The colour as 0xFFRRGGBB, system colours resolved through the desktop table (unknown indexes
// are black). Inline: every primitive resolves its pen and brush with it.
constexpr std::uint32_t colorToRgb(TColor color) {
    if ((color & 0xFF000000u) == 0xFF000000u) {
        switch (color & 0xFF) {
        case 5:
            return 0xFFFFFFFF; // window
        case 7:
            return 0xFF000000; // menu text
        case 8:
            return 0xFF000000; // window text
        case 15:
            return 0xFFF0F0F0; // button face
        case 16:
            return 0xFFA0A0A0; // button shadow
        case 26:
            return 0xFF0066CC; // hot-track
        default:
            return 0xFF000000;
        }
    }
    const std::uint32_t r = color & 0xFF;
    const std::uint32_t g = (color >> 8) & 0xFF;
    const std::uint32_t b = (color >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

} // namespace raster
