// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rewards/symbol.h"

#include "raster/canvas.h"
#include "rewards/smiley.h"

namespace rechnolo {

namespace {

// The face's disc covers pixels 1..31 of the slot cell in both directions.
constexpr int cellSize = 32;
constexpr int discOffset = 1;
constexpr int discSize = 31;

raster::BufferCanvas paintedFace(raster::TColor background) {
    raster::BufferCanvas canvas(cellSize + 1, cellSize + 1, background);
    paintFace(canvas, 0, 0);
    return canvas;
}

} // namespace

// The painter draws whole pixels without blending, so a pixel belongs to the face exactly when
// it comes out the same on a black and on a white background.
std::vector<std::uint32_t> symbolCell() {
    const raster::BufferCanvas onBlack = paintedFace(raster::clBlack);
    const raster::BufferCanvas onWhite = paintedFace(raster::clWhite);
    std::vector<std::uint32_t> cell(std::size_t(cellSize) * cellSize);
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const std::uint32_t black = onBlack.pixel(x, y) | 0xFF000000u;
            cell[std::size_t(y) * cellSize + std::size_t(x)] =
                black == (onWhite.pixel(x, y) | 0xFF000000u) ? black : 0u;
        }
    return cell;
}

std::vector<std::uint32_t> symbolEnlarged(const std::vector<std::uint32_t>& cell, int size,
                                          int factor) {
    std::vector<std::uint32_t> picture(std::size_t(size) * std::size_t(size), 0u);
    const int margin = (size - discSize * factor) / 2;
    for (int y = 0; y < discSize * factor; ++y) {
        const std::uint32_t* from =
            cell.data() + std::size_t(discOffset + y / factor) * cellSize + discOffset;
        std::uint32_t* to =
            picture.data() + std::size_t(margin + y) * std::size_t(size) + std::size_t(margin);
        for (int x = 0; x < discSize * factor; ++x)
            to[x] = from[x / factor];
    }
    return picture;
}

std::vector<std::uint32_t> symbolPixels(int size) {
    if (size == cellSize) return symbolCell();
    if (size < 2 * cellSize) return {};
    return symbolEnlarged(symbolCell(), size, size / cellSize);
}

} // namespace rechnolo
