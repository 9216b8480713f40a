// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peers.h"

#include "vcl/canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace vcl::qt {

FormPeer::Pixels surfacePixels(Surface& surface) {
    QImage& image = surface.image();
    const QSize size = image.size();
    const QPoint o = surface.clientOrigin();
    // bits() detaches a shared image once, so that drawing never writes into a copy's pixels.
    return {{reinterpret_cast<std::uint32_t*>(image.bits()), size.width(), size.height(),
             int(image.bytesPerLine() / 4)},
            {o.x(), o.y()}};
}

void writeText(Surface& surface, int x, int y, const TFont& Font, const TBrush& Brush,
               const QString& text) {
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
    surface.addTextRun({touched, QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), topLeft, Font,
                        text, std::move(under)});
}

namespace {

// The platform's side of a canvas with no form: only the pixels, which it finds on the surface.
class SurfacePeer final : public FormPeer {
  public:
    explicit SurfacePeer(Surface& surface) : surface_(surface) {}

    Pixels pixels() override { return surfacePixels(surface_); }
    void pixelsChanged(const raster::PixelRect& r) override {
        surface_.changed(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    void textOut(int x, int y, const TFont& font, const TBrush& brush,
                 const std::string& text) override {
        writeText(surface_, x, y, font, brush, qt::text(text));
    }

    // No window: nothing else is ever asked of it.
    void captionChanged() override {}
    void borderStyleChanged() override {}
    void clientSizeChanged() override {}
    void positionChanged() override {}
    void colorChanged() override {}
    void show() override {}
    void hide() override {}
    void close() override {}
    bool visible() const override { return false; }
    double scale() const override { return 1.0; }
    void setScale(double) override {}
    bool fullScreen() const override { return false; }
    void setFullScreen(bool) override {}
    void announce(const std::string&) override {}
    TPoint scrollOffset() const override { return {0, 0}; }
    TSize shownClientSize() const override { return {}; }
    void controlAdded(TControl&) override {}
    void controlsChanged() override {}
    void tabOrderChanged() override {}
    void destroying() override {}
    TControl* focusedControl() const override { return nullptr; }
    void focusForm() override {}
    Picture picture() const override { return {}; }
    void key(WORD, TShiftState) override {}

  private:
    Surface& surface_;
};

} // namespace

SurfaceCanvas::SurfaceCanvas(Surface& surface)
    : peer_(std::make_unique<SurfacePeer>(surface)), canvas_(std::make_unique<TCanvas>(*peer_)) {}

SurfaceCanvas::~SurfaceCanvas() = default;

} // namespace vcl::qt
