// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace vcl {

TCanvas::TCanvas(Surface& surface) : surface_(surface) {}

TCanvas::Target TCanvas::target() {
    QImage& image = surface_.image();
    const QSize size = image.size();
    const QPoint o = surface_.clientOrigin();
    // bits() detaches a shared image once, so that drawing never writes into a copy's pixels.
    return {{reinterpret_cast<std::uint32_t*>(image.bits()), size.width(), size.height(),
             int(image.bytesPerLine() / 4)},
            {o.x(), o.y()}};
}

void TCanvas::changed(const raster::PixelRect& r) {
    surface_.changed(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    QImage& image = surface_.image();
    const QPoint topLeft = QPoint(x, y) + surface_.clientOrigin();
    // Whole pixels only, like the shapes: text drawn again over itself then looks the same.
    QFont font = Font.toQFont();
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QRect cell(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    // Glyphs may reach a little outside their cell (italics, overhangs).
    const QRect inked = cell.united(
        metrics.boundingRect(text).translated(topLeft.x(), topLeft.y() + metrics.ascent()));
    const QRect touched = inked.intersected(image.rect());
    QPainter painter(&image);
    if (Brush.style() == TBrushStyle::bsSolid) painter.fillRect(cell, toQColor(Brush.color()));
    // What lies under the glyphs, so that a scaled view can set the text at its own size.
    QImage under = touched.isEmpty() ? QImage() : image.copy(touched);
    painter.setFont(font);
    painter.setPen(toQColor(Font.color));
    painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
    painter.end();
    if (touched.isEmpty()) return;
    surface_.changed(touched);
    surface_.addTextRun({touched, QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), Font, text,
                         std::move(under)});
}

} // namespace vcl
