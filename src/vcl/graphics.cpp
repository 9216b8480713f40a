// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/graphics.h"

#include <QPainter>

namespace vcl {

namespace {
// The desktop's system colours, by index; unknown indexes fall back to black.
std::uint32_t systemColorRgb(int index) {
    switch (index) {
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
} // namespace

std::uint32_t colorToRgb(TColor color) {
    if ((color & 0xFF000000u) == 0xFF000000u) return systemColorRgb(int(color & 0xFF));
    const std::uint32_t r = color & 0xFF;
    const std::uint32_t g = (color >> 8) & 0xFF;
    const std::uint32_t b = (color >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

Surface::Surface(QSize size, TColor background) : size_(size), background_(background) {}

void Surface::materialize() const {
    if (image_.isNull()) {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(colorToRgb(background_));
    } else if (image_.size() != size_) {
        QImage grown(size_, QImage::Format_RGB32);
        grown.fill(colorToRgb(background_));
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
        painter.end();
        image_ = std::move(grown);
    }
}

void Surface::ensureSize(QSize size) {
    // The image follows when it is next asked for, in one step however often the size grew.
    size_ = size_.expandedTo(size);
}

void Surface::fill(TColor background) {
    background_ = background;
    if (!image_.isNull()) image_.fill(colorToRgb(background));
}

void Surface::changed(const QRect& imageRect) {
    if (onChanged) onChanged(imageRect);
}

} // namespace vcl
