// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/icon.h"

#include "app/identity.h"
#include "raster/canvas.h"
#include "rewards/smiley.h"

#include <QPixmap>

namespace rechnolo {

namespace {

// The face's disc covers pixels 1..31 of the slot cell in both directions.
constexpr int cellSize = 32;
constexpr int discOffset = 1;
constexpr int discSize = 31;

// On pixels of its own: the icon needs no window, and the ring's canvas draws the same pixels.
raster::BufferCanvas paintedFace(raster::TColor background) {
    raster::BufferCanvas canvas(cellSize + 1, cellSize + 1, background);
    paintFace(canvas, 0, 0);
    return canvas;
}

// The slot cell as the ring paints it, with every pixel that the face leaves alone made
// transparent. The painter draws whole pixels without blending, so a pixel belongs to the
// face exactly when it comes out the same on a black and on a white background. Painted once
// for every size of the icon, a row at a time: the program paints it on every start.
QImage faceCell() {
    const raster::BufferCanvas onBlack = paintedFace(raster::clBlack);
    const raster::BufferCanvas onWhite = paintedFace(raster::clWhite);
    QImage cell(cellSize, cellSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cellSize; ++y) {
        auto* row = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < cellSize; ++x) {
            const QRgb black = onBlack.pixel(x, y) | 0xFF000000u;
            row[x] = black == (onWhite.pixel(x, y) | 0xFF000000u) ? black : 0u;
        }
    }
    return cell;
}

// Each pixel of the disc as a factor x factor block, centred in a size x size picture.
QImage enlargedDisc(const QImage& cell, int size, int factor) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const int margin = (size - discSize * factor) / 2;
    for (int y = 0; y < discSize * factor; ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(cell.constScanLine(discOffset + y / factor));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(margin + y)) + margin;
        for (int x = 0; x < discSize * factor; ++x)
            to[x] = from[discOffset + x / factor];
    }
    return picture;
}

QImage iconFromCell(const QImage& cell, int size) {
    if (size == cellSize) return cell;
    if (size >= 2 * cellSize) return enlargedDisc(cell, size, size / cellSize);
    return enlargedDisc(cell, 2 * cellSize, 2)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage iconImage(int size) {
    if (size < 1) return QImage();
    return iconFromCell(faceCell(), size);
}

QIcon programIcon() {
    const QString name = desktopId();
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    const QImage cell = faceCell();
    QIcon drawn;
    for (int size : iconSizes)
        drawn.addPixmap(QPixmap::fromImage(iconFromCell(cell, size)));
    return drawn;
}

} // namespace rechnolo
