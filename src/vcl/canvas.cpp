// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/canvas.h"

#include "raster/raster.h"

#include <QFontMetrics>
#include <QPainter>

namespace vcl {

namespace {

raster::PixelBuffer pixelsOf(Surface& surface) {
    QImage& image = surface.image();
    // bits() detaches a shared image once, so that drawing never writes into a copy's pixels.
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            int(image.bytesPerLine() / 4)};
}

raster::Pen penOf(const TPen& pen) {
    return {colorToRgb(pen.color()), pen.width()};
}

raster::Brush brushOf(const TBrush& brush) {
    return {colorToRgb(brush.color()), brush.style() == TBrushStyle::bsSolid};
}

void report(Surface& surface, const raster::PixelRect& r) {
    if (r.isEmpty()) return;
    surface.changed(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

} // namespace

TCanvas::TCanvas(Surface& surface) : surface_(surface) {}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const QPoint o = surface_.clientOrigin();
    report(surface_, raster::ellipse(pixelsOf(surface_), x1 + o.x(), y1 + o.y(), x2 + o.x(),
                                     y2 + o.y(), penOf(Pen), brushOf(Brush)));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const QPoint o = surface_.clientOrigin();
    report(surface_, raster::rectangle(pixelsOf(surface_), x1 + o.x(), y1 + o.y(), x2 + o.x(),
                                       y2 + o.y(), penOf(Pen), brushOf(Brush)));
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const QPoint o = surface_.clientOrigin();
    report(surface_, raster::arc(pixelsOf(surface_), x1 + o.x(), y1 + o.y(), x2 + o.x(), y2 + o.y(),
                                 x3 + o.x(), y3 + o.y(), x4 + o.x(), y4 + o.y(), penOf(Pen)));
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint o = surface_.clientOrigin();
    report(surface_, raster::line(pixelsOf(surface_), penPos_.x() + o.x(), penPos_.y() + o.y(),
                                  x + o.x(), y + o.y(), penOf(Pen)));
    penPos_ = QPoint(x, y);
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
