// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/graphics.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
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

void Surface::paintScaledKept(QPainter& painter, const QRect& area, double scale) const {
    const QSize size = shownRect(QRect(QPoint(0, 0), size_), scale).size();
    if (shown_.isNull() || shownScale_ != scale || shown_.size() != size) {
        shown_ = QImage(size, QImage::Format_RGB32);
        shown_.fill(colorToRgb(background_));
        shownScale_ = scale;
        // Only what differs from the background needs scaling: after a compaction, the tiles.
        shownStale_ = QRegion();
        if (!image_.isNull()) {
            shownStale_ = QRegion(shown_.rect());
        } else {
            for (const auto& [origin, tile] : tiles_)
                shownStale_ += shownRect(QRect(QPoint(origin.second, origin.first), tile.size()),
                                         scale)
                                   .adjusted(-1, -1, 1, 1);
            for (const TextRun& run : textRuns_)
                shownStale_ += shownRect(run.cell, scale).adjusted(-1, -1, 1, 1);
        }
    }
    const QRegion todo = shownStale_.intersected(area);
    if (!todo.isEmpty()) {
        QPainter kept(&shown_);
        for (const QRect& r : todo) {
            kept.fillRect(r, toQColor(background_));
            paintScaled(kept, r, scale);
        }
        shownStale_ -= todo;
    }
    painter.drawImage(area.topLeft(), shown_, area);
}

void Surface::ensureSize(QSize size) {
    // The image follows when it is next asked for, in one step however often the size grew.
    size_ = size_.expandedTo(size);
}

void Surface::fill(TColor background) {
    background_ = background;
    tiles_.clear();
    textRuns_.clear();
    shown_ = QImage();
    if (!image_.isNull()) image_.fill(colorToRgb(background));
}

void Surface::changed(const QRect& imageRect) {
    // Text drawn over is no longer text: from now on its cell is a picture like the rest.
    std::erase_if(textRuns_, [&](const TextRun& run) { return run.cell.intersects(imageRect); });
    if (!shown_.isNull()) shownStale_ += shownRect(imageRect, shownScale_).adjusted(-1, -1, 1, 1);
    if (onChanged) onChanged(imageRect);
}

void Surface::addTextRun(TextRun run) {
    textRuns_.push_back(std::move(run));
}

namespace {

// The shown pixel that image pixel i lies in; every image pixel lies in exactly one.
int shownOf(int i, double scale) {
    return int(std::floor(i * scale + 1e-9));
}

// Brightness for choosing the darkest pixel: dark lines on light ground are what the drawings
// are made of.
int luma(QRgb c) {
    return qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114;
}

} // namespace

QRect Surface::shownRect(const QRect& imageRect, double scale) {
    if (imageRect.isEmpty()) return QRect();
    const int left = shownOf(imageRect.left(), scale);
    const int top = shownOf(imageRect.top(), scale);
    const int right = shownOf(imageRect.right() + 1, scale);
    const int bottom = shownOf(imageRect.bottom() + 1, scale);
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

void Surface::paintScaled(QPainter& painter, const QRect& area, double scale) const {
    if (area.isEmpty() || scale <= 0) return;
    // The image pixels the area stands for, with a pixel to spare on each side.
    const QRect source =
        QRect(QPoint(int(std::floor(area.left() / scale)) - 1,
                     int(std::floor(area.top() / scale)) - 1),
              QPoint(int(std::ceil((area.right() + 1) / scale)) + 1,
                     int(std::ceil((area.bottom() + 1) / scale)) + 1))
            .intersected(QRect(QPoint(0, 0), size_));
    if (source.isEmpty()) return;
    QImage pixels(source.size(), QImage::Format_RGB32);
    pixels.fill(colorToRgb(background_));
    if (!image_.isNull()) copyPixels(pixels, -source.topLeft(), image_);
    for (const auto& [origin, tile] : tiles_)
        if (QRect(QPoint(origin.second, origin.first), tile.size()).intersects(source))
            copyPixels(pixels, QPoint(origin.second, origin.first) - source.topLeft(), tile);
    // Text is set again below, at its shown size, on what lay under it.
    for (const TextRun& run : textRuns_)
        if (run.cell.intersects(source))
            copyPixels(pixels, run.cell.topLeft() - source.topLeft(), run.under);

    QImage shown(area.size(), QImage::Format_RGB32);
    if (scale < 1) {
        shown.fill(colorToRgb(background_));
        std::vector<int> darkest(std::size_t(area.width()) * std::size_t(area.height()),
                                 std::numeric_limits<int>::max());
        std::vector<int> column(std::size_t(source.width()));
        for (int x = 0; x < source.width(); ++x)
            column[std::size_t(x)] = shownOf(source.left() + x, scale) - area.left();
        for (int y = 0; y < source.height(); ++y) {
            const int row = shownOf(source.top() + y, scale) - area.top();
            if (row < 0 || row >= area.height()) continue;
            const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(shown.scanLine(row));
            int* dark = darkest.data() + std::size_t(row) * std::size_t(area.width());
            for (int x = 0; x < source.width(); ++x) {
                const int col = column[std::size_t(x)];
                if (col < 0 || col >= area.width()) continue;
                const int l = luma(from[x]);
                if (l < dark[col]) {
                    dark[col] = l;
                    to[col] = from[x];
                }
            }
        }
    } else {
        std::vector<int> column(std::size_t(area.width()));
        for (int x = 0; x < area.width(); ++x)
            column[std::size_t(x)] = std::clamp(
                int(std::floor((area.left() + x) / scale + 1e-9)) - source.left(), 0,
                source.width() - 1);
        for (int y = 0; y < area.height(); ++y) {
            const int sy = std::clamp(int(std::floor((area.top() + y) / scale + 1e-9)) -
                                          source.top(),
                                      0, source.height() - 1);
            const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(sy));
            auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < area.width(); ++x)
                to[x] = from[column[std::size_t(x)]];
        }
    }
    painter.drawImage(area.topLeft(), shown);

    for (const TextRun& run : textRuns_) {
        if (!shownRect(run.cell, scale).intersects(area)) continue;
        TFont font = run.font;
        font.size = std::max(1, int(std::lround((font.size > 0 ? font.size : 11) * scale)));
        QFont qfont = font.toQFont();
        qfont.setStyleStrategy(QFont::NoAntialias);
        painter.save();
        painter.setClipRect(area);
        painter.setFont(qfont);
        painter.setPen(toQColor(font.color));
        painter.drawText(QPointF(run.baseline.x() * scale, run.baseline.y() * scale),
                         run.text);
        painter.restore();
    }
}

} // namespace vcl
