// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/qt/surface.h"

#include "vcl/qt/qt.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sys/mman.h>
#include <vector>

namespace vcl {

using qt::toQColor;
using qt::toQFont;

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
    textRuns_.clear();
    if (!image_.isNull()) image_.fill(colorToRgb(background));
}

void Surface::changed(const QRect& imageRect) {
    // Text drawn over is no longer text: from now on its cell is a picture like the rest.
    std::erase_if(textRuns_, [&](const TextRun& run) { return run.cell.intersects(imageRect); });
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

QRegion Surface::drawnShown(const QRect& area, double scale) const {
    if (!image_.isNull()) return QRegion(area);
    // A pixel to spare on each side: going up, a shown pixel can stand for an image pixel
    // whose scaled edges fall inside it.
    QRegion drawn;
    for (const auto& [origin, tile] : tiles_)
        drawn += shownRect(QRect(QPoint(origin.second, origin.first), tile.size()), scale)
                     .adjusted(-1, -1, 1, 1)
                     .intersected(area);
    for (const TextRun& run : textRuns_)
        drawn += shownRect(run.cell, scale).adjusted(-1, -1, 1, 1).intersected(area);
    return drawn;
}

QImage Surface::scaledPixels(const QRect& area, double scale) const {
    const QRgb background = colorToRgb(background_);
    QImage shown(area.size(), QImage::Format_RGB32);
    // The image pixels the area stands for, with a pixel to spare on each side.
    const QRect source = QRect(QPoint(int(std::floor(area.left() / scale)) - 1,
                                      int(std::floor(area.top() / scale)) - 1),
                               QPoint(int(std::ceil((area.right() + 1) / scale)) + 1,
                                      int(std::ceil((area.bottom() + 1) / scale)) + 1))
                             .intersected(QRect(QPoint(0, 0), size_));
    if (source.isEmpty()) {
        shown.fill(background);
        return shown;
    }
    // What covers the source, in the order it lies: the whole image or the kept tiles, then
    // what lay under text, which is set again at the shown size afterwards.
    struct Piece {
        QRect placed;
        const QImage* pixels;
    };
    std::vector<Piece> pieces;
    const auto add = [&](QRect placed, const QImage& pixels) {
        if (placed.intersects(source)) pieces.push_back({placed, &pixels});
    };
    if (!image_.isNull()) add(image_.rect(), image_);
    for (const auto& [origin, tile] : tiles_)
        add(QRect(QPoint(origin.second, origin.first), tile.size()), tile);
    // The image and the tiles never overlap, and the tiles that meet one row come left to
    // right: the background goes only into the gaps between them.
    const std::size_t opaque = pieces.size();
    for (const TextRun& run : textRuns_)
        add(QRect(run.cell.topLeft(), run.under.size()), run.under);
    // Rows of the source: the background with the pieces copied over it.
    std::vector<QRgb> rows;
    const auto sourceRow = [&](int y, std::size_t slot) {
        QRgb* const row = rows.data() + slot * std::size_t(source.width());
        // Source columns from here on, relative to the source's left edge.
        const auto at = [&](int x) { return row + (x - source.left()); };
        int filled = source.left();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            if (y < piece.placed.top() || y > piece.placed.bottom()) continue;
            const int from = std::max(piece.placed.left(), source.left());
            const int to = std::min(piece.placed.right(), source.right());
            if (from > to) continue;
            if (i < opaque) {
                std::fill(at(filled), at(from), background);
                filled = to + 1;
            } else if (filled <= source.right()) {
                std::fill(at(filled), at(source.right() + 1), background);
                filled = source.right() + 1;
            }
            const auto* line =
                reinterpret_cast<const QRgb*>(piece.pixels->constScanLine(y - piece.placed.top()));
            std::copy(line + (from - piece.placed.left()), line + (to - piece.placed.left()) + 1,
                      at(from));
        }
        if (filled <= source.right()) std::fill(at(filled), at(source.right() + 1), background);
        return row;
    };

    if (scale < 1) {
        // The image columns and rows each shown pixel stands for lie next to each other: shown
        // column c takes the source's columns first[c] up to first[c + 1], shown row r its rows
        // firstRow[r] up to firstRow[r + 1].
        const auto firsts = [scale](int shownFrom, int count, int sourceFrom, int sourceCount) {
            std::vector<int> first(std::size_t(count) + 1);
            int i = 0;
            for (int c = 0; c <= count; ++c) {
                while (i < sourceCount && shownOf(sourceFrom + i, scale) < shownFrom + c)
                    ++i;
                first[std::size_t(c)] = i;
            }
            return first;
        };
        const std::vector<int> first =
            firsts(area.left(), area.width(), source.left(), source.width());
        const std::vector<int> firstRow =
            firsts(area.top(), area.height(), source.top(), source.height());
        // Every shown pixel is set below, except where it stands for no pixel of the image.
        const auto gaps = [](const std::vector<int>& first) {
            return std::adjacent_find(first.begin(), first.end(), std::greater_equal<int>()) !=
                   first.end();
        };
        if (gaps(first) || gaps(firstRow)) shown.fill(background);
        // How many shown columns from each on stand for one source column each.
        std::vector<int> single(std::size_t(area.width()) + 1, 0);
        for (int c = area.width() - 1; c >= 0; --c)
            if (first[std::size_t(c) + 1] - first[std::size_t(c)] == 1)
                single[std::size_t(c)] = single[std::size_t(c) + 1] + 1;
        std::vector<const QRgb*> band;
        for (int r = 0; r < area.height(); ++r) {
            const int top = source.top() + firstRow[std::size_t(r)];
            const int end = source.top() + firstRow[std::size_t(r) + 1];
            if (top >= end) continue;
            const std::size_t needed = std::size_t(end - top) * std::size_t(source.width());
            if (rows.size() < needed) rows.resize(needed);
            band.clear();
            for (int y = top; y < end; ++y)
                band.push_back(sourceRow(y, std::size_t(y - top)));
            auto* to = reinterpret_cast<QRgb*>(shown.scanLine(r));
            for (int c = 0; c < area.width(); ++c) {
                const int x0 = first[std::size_t(c)];
                const int x1 = first[std::size_t(c) + 1];
                if (x0 >= x1) continue;
                // Near 1 most shown pixels stand for a single pixel, whole runs of them.
                if (x1 - x0 == 1 && band.size() == 1) {
                    const int run = single[std::size_t(c)];
                    std::copy(band[0] + x0, band[0] + x0 + run, to + c);
                    c += run - 1;
                    continue;
                }
                // Mostly all the pixels a shown pixel stands for are of one colour.
                const QRgb one = band[0][x0];
                bool uniform = true;
                for (const QRgb* row : band)
                    for (int x = x0; x < x1 && uniform; ++x)
                        uniform = row[x] == one;
                if (uniform) {
                    to[c] = one;
                    continue;
                }
                // The darkest, and of equally dark ones the first in the order of rows.
                int best = std::numeric_limits<int>::max();
                for (const QRgb* row : band) {
                    for (int x = x0; x < x1; ++x) {
                        const int l = luma(row[x]);
                        if (l < best) {
                            best = l;
                            to[c] = row[x];
                        }
                    }
                }
            }
        }
    } else {
        std::vector<int> column(std::size_t(area.width()));
        for (int x = 0; x < area.width(); ++x)
            column[std::size_t(x)] =
                std::clamp(int(std::floor((area.left() + x) / scale + 1e-9)) - source.left(), 0,
                           source.width() - 1);
        rows.resize(std::size_t(source.width()));
        int fetched = -1;
        const QRgb* row = nullptr;
        for (int y = 0; y < area.height(); ++y) {
            const int sy = std::clamp(int(std::floor((area.top() + y) / scale + 1e-9)),
                                      source.top(), source.bottom());
            if (sy != fetched) {
                row = sourceRow(sy, 0);
                fetched = sy;
            }
            auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < area.width(); ++x)
                to[x] = row[column[std::size_t(x)]];
        }
    }
    return shown;
}

void Surface::paintScaled(QPainter& painter, const QRect& area, double scale) const {
    if (area.isEmpty() || scale <= 0) return;
    const QRegion drawn = drawnShown(area, scale);
    for (const QRect& r : QRegion(area).subtracted(drawn))
        painter.fillRect(r, toQColor(background_));
    for (const QRect& r : drawn)
        painter.drawImage(r.topLeft(), scaledPixels(r, scale));

    for (const TextRun& run : textRuns_) {
        if (!shownRect(run.cell, scale).intersects(area)) continue;
        TFont font = run.font;
        font.size = std::max(1, int(std::lround((font.size > 0 ? font.size : 11) * scale)));
        QFont qfont = toQFont(font);
        qfont.setStyleStrategy(QFont::NoAntialias);
        painter.save();
        painter.setClipRect(area);
        painter.setFont(qfont);
        painter.setPen(toQColor(font.color));
        painter.drawText(QPointF(run.baseline.x() * scale, run.baseline.y() * scale), run.text);
        painter.restore();
    }
}

} // namespace vcl
