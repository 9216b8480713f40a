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
QImage paintedFace(raster::TColor background) {
    raster::BufferCanvas canvas(cellSize + 1, cellSize + 1, background);
    paintFace(canvas, 0, 0);
    QImage image(canvas.width(), canvas.height(), QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            image.setPixel(x, y, canvas.pixel(x, y));
    return image;
}

// The slot cell as the ring paints it, with every pixel that the face leaves alone made
// transparent. The painter draws whole pixels without blending, so a pixel belongs to the
// face exactly when it comes out the same on a black and on a white background.
QImage faceCell() {
    const QImage onBlack = paintedFace(raster::clBlack);
    const QImage onWhite = paintedFace(raster::clWhite);
    QImage cell(cellSize, cellSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const QRgb black = onBlack.pixel(x, y);
            cell.setPixel(x, y, black == onWhite.pixel(x, y) ? (black | 0xFF000000u) : 0u);
        }
    return cell;
}

// Each pixel of the disc as a factor x factor block, centred in a size x size picture.
QImage enlargedDisc(const QImage& cell, int size, int factor) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const int margin = (size - discSize * factor) / 2;
    for (int y = 0; y < discSize * factor; ++y)
        for (int x = 0; x < discSize * factor; ++x)
            picture.setPixel(margin + x, margin + y,
                             cell.pixel(discOffset + x / factor, discOffset + y / factor));
    return picture;
}

} // namespace

QImage iconImage(int size) {
    if (size < 1) return QImage();
    const QImage cell = faceCell();
    if (size == cellSize) return cell;
    if (size >= 2 * cellSize) return enlargedDisc(cell, size, size / cellSize);
    return enlargedDisc(cell, 2 * cellSize, 2)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QIcon programIcon() {
    const QString name = desktopId();
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    QIcon drawn;
    for (int size : iconSizes)
        drawn.addPixmap(QPixmap::fromImage(iconImage(size)));
    return drawn;
}

} // namespace rechnolo
