// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rewards/smiley.h"

#include "raster/canvas.h"
#include "rewards/decorations.h"

namespace rechnolo {

using namespace raster;

// Works by overpainting, so the order counts: the disc covers what lies beneath it, then eyes,
// grin, mouth and pupils go on top. The pen width is whatever the caller set.
void paintFace(ShapeCanvas& c, int posx, int posy) {
    auto ellipse = [&](int l, int t, int r, int b) {
        c.Ellipse(posx + l, posy + t, posx + r, posy + b);
    };
    auto line = [&](int x1, int y1, int x2, int y2) {
        c.MoveTo(posx + x1, posy + y1);
        c.LineTo(posx + x2, posy + y2);
    };

    c.Brush.setStyle(TBrushStyle::bsSolid);
    c.Pen.setColor(clBlack);
    c.Brush.setColor(clYellow);
    ellipse(1, 1, 32, 32);

    c.Brush.setColor(clBlack);
    ellipse(11, 9, 15, 16);
    ellipse(19, 9, 23, 16);

    // The grin with short strokes at both corners.
    line(8, 19, 12, 23);
    line(10, 22, 15, 27);
    line(25, 19, 21, 23);
    line(23, 22, 18, 27);
    line(5, 19, 8, 19);
    line(28, 19, 25, 19);
    line(9, 16, 8, 19);
    line(24, 16, 25, 19);
    line(15, 27, 19, 27);
    line(14, 24, 20, 24);
    line(11, 23, 14, 23);
    line(22, 23, 19, 23);

    // The red inside of the mouth.
    c.Brush.setColor(clRed);
    // Lines take their colour from the pen, so the red strokes depend on this call, not on the
    // brush.
    c.Pen.setColor(clRed);
    line(14, 25, 20, 25);
    line(15, 26, 19, 26);
    line(13, 24, 14, 25);
    line(20, 24, 19, 26);

    // The pupils.
    c.Brush.setColor(clHotLight);
    // Each pupil lies inside its black eye, x 12 to 14 within 11 to 15, so the eyes must be
    // painted first.
    c.Pen.setColor(clHotLight);
    ellipse(12, 11, 14, 14);
    ellipse(20, 11, 22, 14);

    // Puts black back so that a decoration painted next doesn't inherit the pupils' colour.
    c.Brush.setColor(clBlack);
    c.Pen.setColor(clBlack);
}

void setAfterFaceState(ShapeCanvas& canvas) {
    canvas.Pen.setColor(clBlack);
    canvas.Pen.setWidth(1);
    canvas.Brush.setColor(clBlack);
    canvas.Brush.setStyle(TBrushStyle::bsSolid);
}

// Leaves pen and brush in the button-face colour, and relies on the brush style already being
// solid to fill the area.
void eraseSlot(ShapeCanvas& canvas, int posx, int posy, int stufe) {
    canvas.Brush.setColor(clBtnFace);
    canvas.Pen.setColor(clBtnFace);
    canvas.Rectangle(posx - 10, posy - 8, posx + 43, posy + 44);
    // With posx 100 the right edge moves from 143 to 158.
    if (stufe == 15) canvas.Rectangle(posx - 9, posy - 8, posx + 58, posy + 44);
}

void paintSmiley(ShapeCanvas& canvas, int posx, int posy, int stufe, int smailiezahl) {
    // A count of 64 still gets a face; from 65 on only the decoration is painted, over what is
    // there.
    if (smailiezahl < 65) paintFace(canvas, posx, posy);
    paintLevelDecoration(canvas, posx, posy, stufe);
}

} // namespace rechnolo
