// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pixels a form keeps on the desktop, as a QImage that the window paints from.
#pragma once

#include "vcl/graphics.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QPainter;

namespace vcl {

// The pixels that a form keeps: what is drawn on it stays until drawn over. Drawing is given in
// client coordinates; clientOrigin() says where client (0, 0) lies in the image at that moment,
// which moves when the form is scrolled.
// The image is made when something first asks for it: until then every pixel is the background
// colour, which a form can paint without it, so that a form nothing is drawn on holds no image.
// Between drawings the surface can be compacted: it then keeps only the tiles that hold more than
// the background colour, and makes the whole image again when it is next asked for. Thirty
// pupils on one server each keep a ring of small pictures round an otherwise plain window.
class Surface {
  public:
    Surface(QSize size, TColor background);

    QImage& image() {
        materialize();
        return image_;
    }
    const QImage& image() const {
        materialize();
        return image_;
    }
    // Every pixel is the background colour: nothing has asked for the pixels yet, or nothing
    // but the background was left when the surface was compacted.
    bool blank() const { return image_.isNull() && tiles_.empty(); }
    // Draws this rectangle of the surface (image coordinates) at the same place on the painter.
    // Pixels that only the background colour ever covered may be left out.
    void paint(QPainter& painter, const QRect& area) const;
    // Draws the surface shown `scale` times its size; `area` is in shown pixels. Going down,
    // every shown pixel takes the darkest of the pixels it stands for, so that no one-pixel line
    // of a drawing is lost; going up, every pixel becomes a block of whole shown pixels. Text
    // that is still as it was written is set again by the font engine at the shown size.
    // Only the shown pixels of kept tiles are worked out; the rest is the background colour, so
    // that a repaint costs little more than the tiles themselves and no scaled copy is kept
    // (the window's backing store keeps what was painted).
    void paintScaled(QPainter& painter, const QRect& area, double scale) const;
    // The shown pixels that show this rectangle of the image at the scale.
    static QRect shownRect(const QRect& imageRect, double scale);
    // Lets the whole image go and keeps only its tiles that differ from the background colour.
    void compact();
    // The number of tiles kept since the last compaction (0 while the whole image is there).
    int keptTiles() const { return int(tiles_.size()); }
    QPoint clientOrigin() const { return clientOrigin_; }
    void setClientOrigin(QPoint origin) { clientOrigin_ = origin; }

    // Grows the image to at least this size, filling new room with the background colour.
    void ensureSize(QSize size);
    // Paints the whole image with this colour, which becomes the background.
    void fill(TColor background);

    // Tells whoever shows the surface that this part of the image (image coordinates) changed.
    void changed(const QRect& imageRect);
    std::function<void(const QRect&)> onChanged;

    // Text written on the surface: `under` holds the pixels of the text's cell just before the
    // glyphs went on, baseline is where they stand (image coordinates). A scaled view sets the
    // text anew from these; a later drawing that touches the cell makes it a picture like any.
    struct TextRun {
        QRect cell;
        QPoint baseline;
        // The top-left corner the text was written at (image coordinates).
        QPoint topLeft;
        TFont font;
        QString text;
        QImage under;
    };
    void addTextRun(TextRun run);
    int textRunCount() const { return int(textRuns_.size()); }
    const std::vector<TextRun>& textRuns() const { return textRuns_; }

  private:
    // Makes the image, or grows it to size_, when it is asked for.
    void materialize() const;
    // The shown pixels that may differ from the background colour at the scale, within area.
    QRegion drawnShown(const QRect& area, double scale) const;
    // Works out the shown pixels of one rectangle of them (scaled down or up).
    QImage scaledPixels(const QRect& shown, double scale) const;

    static constexpr int tileSize = 64;

    QSize size_;
    mutable QImage image_;
    // Compacted pixels by tile origin (image coordinates, row-major order); the tiles at the right
    // and bottom edges are cut to the image.
    mutable std::map<std::pair<int, int>, QImage> tiles_;
    QPoint clientOrigin_{0, 0};
    TColor background_;
    std::vector<TextRun> textRuns_;
};

} // namespace vcl
