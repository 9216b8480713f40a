// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/graphics.h"

#include <QPainter>
#include <algorithm>
#include <sys/mman.h>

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

namespace {

// The whole image lives in pages of its own, given back to the system when it goes. From the
// heap, a block this size would raise the allocator's threshold for mapping pages, and the next
// one would stay in the heap after it is freed.
struct Pages {
    void* start;
    std::size_t length;
};

void releasePages(void* info) {
    auto* pages = static_cast<Pages*>(info);
    ::munmap(pages->start, pages->length);
    delete pages;
}

QImage imageInOwnPages(QSize size, QRgb colour) {
    const std::size_t length = std::size_t(std::max(0, size.width())) *
                               std::size_t(std::max(0, size.height())) * sizeof(QRgb);
    void* start = length > 0 ? ::mmap(nullptr, length, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                             : MAP_FAILED;
    QImage image;
    if (start == MAP_FAILED)
        image = QImage(size, QImage::Format_RGB32);
    else
        image = QImage(static_cast<uchar*>(start), size.width(), size.height(),
                       qsizetype(size.width()) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32,
                       releasePages, new Pages{start, length});
    image.fill(colour);
    return image;
}

// Copies the source's pixels into the target with the source's top-left at the given point,
// clipped to the target.
void copyPixels(QImage& target, QPoint at, const QImage& source) {
    const QRect area = QRect(at, source.size()).intersected(target.rect());
    if (area.isEmpty()) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y - at.y())) +
                           (area.left() - at.x());
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y)) + area.left();
        std::copy(from, from + area.width(), to);
    }
}

bool onlyColour(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (row[x] != colour) return false;
    }
    return true;
}

} // namespace

void Surface::materialize() const {
    if (!image_.isNull() && image_.size() == size_) return;
    QImage whole = imageInOwnPages(size_, colorToRgb(background_));
    if (!image_.isNull()) copyPixels(whole, QPoint(0, 0), image_);
    for (const auto& [origin, tile] : tiles_)
        copyPixels(whole, QPoint(origin.second, origin.first), tile);
    tiles_.clear();
    image_ = std::move(whole);
}

void Surface::compact() {
    if (image_.isNull()) return;
    // Pixels outside the image (size_ may have grown since) are the background colour already.
    const QImage& whole = image_;
    const QRgb background = colorToRgb(background_);
    for (int y = 0; y < whole.height(); y += tileSize) {
        for (int x = 0; x < whole.width(); x += tileSize) {
            const QRect area = QRect(x, y, tileSize, tileSize).intersected(whole.rect());
            if (!onlyColour(whole, area, background))
                tiles_.emplace(std::pair(y, x), whole.copy(area));
        }
    }
    image_ = QImage();
}

void Surface::paint(QPainter& painter, const QRect& area) const {
    if (!image_.isNull()) {
        painter.drawImage(area.topLeft(), image_, area);
        return;
    }
    for (const auto& [origin, tile] : tiles_) {
        const QRect placed(QPoint(origin.second, origin.first), tile.size());
        const QRect shown = placed.intersected(area);
        if (!shown.isEmpty())
            painter.drawImage(shown.topLeft(), tile, shown.translated(-placed.topLeft()));
    }
}

void Surface::ensureSize(QSize size) {
    // The image follows when it is next asked for, in one step however often the size grew.
    size_ = size_.expandedTo(size);
}

void Surface::fill(TColor background) {
    background_ = background;
    tiles_.clear();
    if (!image_.isNull()) image_.fill(colorToRgb(background));
}

void Surface::changed(const QRect& imageRect) {
    if (onChanged) onChanged(imageRect);
}

} // namespace vcl
