// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/icon.h"

#include "app/identity.h"
#include "rewards/symbol.h"

#include <QPixmap>

#include <algorithm>

namespace rechnolo {

namespace {

// Draws the icon from one painted cell of 32 x 32 pixels. iconFromCell copies, enlarges or reduces
// that cell, and toImage moves the pixels into a QImage; programIcon does this for each size when
// the theme has no icon.
constexpr int cellSize = 32;

QImage toImage(const std::vector<std::uint32_t>& pixels, int size) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    // Row y starts at element y * size, so pixels must hold at least size * size values.
    for (int y = 0; y < size; ++y)
        std::copy_n(pixels.data() + std::size_t(y) * std::size_t(size), size,
                    reinterpret_cast<QRgb*>(picture.scanLine(y)));
    return picture;
}

// The cell is painted once for every size of the icon: the program does it on every start.
QImage iconFromCell(const std::vector<std::uint32_t>& cell, int size) {
    if (size == cellSize) return toImage(cell, size);
    // The division drops the rest: 256 gives blocks of 8, 100 gives blocks of 3.
    if (size >= 2 * cellSize) return toImage(symbolEnlarged(cell, size, size / cellSize), size);
    // Sizes such as 16 and 48 start from the 64 picture.
    return toImage(symbolEnlarged(cell, 2 * cellSize, 2), 2 * cellSize)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage iconImage(int size) {
    if (size < 1) return QImage();
    return iconFromCell(symbolCell(), size);
}

QIcon programIcon() {
    const QString name = desktopId();
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    const std::vector<std::uint32_t> cell = symbolCell();
    QIcon drawn;
    for (int size : iconSizes)
        drawn.addPixmap(QPixmap::fromImage(iconFromCell(cell, size)));
    return drawn;
}

} // namespace rechnolo
