// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peers.h"

#include <QFontMetrics>
#include <QPainter>

namespace vcl::qt {

void FormWindow::textOut(int x, int y, const TFont& Font, const TBrush& Brush, const QString& text) {
    Surface& surface = *surface_;
    QImage& image = surface.image();
    const QPoint topLeft = QPoint(x, y) + surface.clientOrigin();
    // Whole pixels only, like the shapes: text drawn again over itself then looks the same.
    QFont font = toQFont(Font);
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
    surface.changed(touched);
    surface.addTextRun({touched, QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), topLeft,
                        Font, text, std::move(under)});
}

} // namespace vcl::qt
