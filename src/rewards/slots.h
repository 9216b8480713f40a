// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The ring of 64 border slots on the main window, anticlockwise from the top right corner on a
// 50-pixel grid whose first column and row lie at 11.
#pragma once

#include "raster/raster.h"

namespace rechnolo {

constexpr int slotCount = 64;

// The origin of slot i (1..64) in client coordinates.
constexpr raster::Point slotOrigin(int i) {
    if (i <= 20) return {1011 - 50 * i, 11};  // top row, right to left
    if (i <= 32) return {11, 50 * i - 989};   // left column, downwards
    if (i <= 52) return {50 * i - 1639, 661}; // bottom row, left to right
    return {961, 3261 - 50 * i};              // right column, upwards
}

} // namespace rechnolo
