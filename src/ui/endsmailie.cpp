// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1::endsmailie: the 65th smiley opens the completion window with its large smiley. The
// picture is painted here, beside its only caller, and not with the reward smileys: it ends in
// text, which the platform's font sets, and the smileys' painters know no platform.
#include "state/state.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/canvas.h"

namespace rechnolo {

using namespace vcl;

namespace {

// The grin: arcs (box, start ray, end ray) and lines (from, to), offsets from the picture's
// origin, each with the pen it is drawn with.
struct Stroke {
    enum Kind { Arc, Line } kind;
    int a[8];
    TColor penColor;
    int penWidth;
};

constexpr Stroke grin[] = {
    {Stroke::Arc, {190, 280, 387, 486, 185, 450, 392, 450}, clBlack, 12},
    {Stroke::Arc, {108, 72, 469, 441, 120, 460, 457, 460}, clBlack, 12},
    {Stroke::Line, {126, 342, 214, 450}, clBlack, 12},
    {Stroke::Line, {451, 342, 363, 450}, clBlack, 12},
    {Stroke::Line, {156, 288, 126, 342}, clBlack, 12},
    {Stroke::Line, {421, 288, 451, 342}, clBlack, 12},
    {Stroke::Line, {66, 342, 126, 342}, clBlack, 12},
    {Stroke::Line, {511, 342, 451, 342}, clBlack, 12},
    {Stroke::Arc, {202, 292, 375, 474, 120, 540, 457, 540}, clRed, 12},
    {Stroke::Arc, {213, 303, 364, 463, 120, 630, 457, 630}, clRed, 12},
    {Stroke::Arc, {96, 60, 481, 453, 185, 540, 392, 540}, clRed, 12},
    {Stroke::Arc, {100, 64, 477, 451, 185, 500, 392, 500}, clRed, 8},
    {Stroke::Arc, {192, 288, 385, 475, 185, 438, 392, 438}, clRed, 4},
    {Stroke::Arc, {106, 70, 471, 449, 185, 456, 392, 455}, clRed, 2},
};

// The large smiley with its grin and "Fertig!" in large blue letters, drawn at (posx, posy).
// Leaves the pen black and one pixel wide, the brush clear and the font large, blue and
// "ArialBlack", as the drawing ends.
void paintCompletion(TCanvas& canvas, int posx, int posy) {
    canvas.Brush.setColor(clYellow);
    canvas.Pen.setWidth(12);

    // The face, the eyes, then the grin.
    canvas.Ellipse(posx, posy, posx + 576, posy + 576);
    canvas.Brush.setColor(clBlack);
    canvas.Ellipse(posx + 180, posy + 144, posx + 252, posy + 270);
    canvas.Ellipse(posx + 324, posy + 144, posx + 396, posy + 270);
    for (const Stroke& s : grin) {
        if (canvas.Pen.color() != s.penColor) canvas.Pen.setColor(s.penColor);
        if (canvas.Pen.width() != s.penWidth) canvas.Pen.setWidth(s.penWidth);
        const int* a = s.a;
        if (s.kind == Stroke::Arc) {
            canvas.Arc(posx + a[0], posy + a[1], posx + a[2], posy + a[3], posx + a[4], posy + a[5],
                       posx + a[6], posy + a[7]);
        } else {
            canvas.MoveTo(posx + a[0], posy + a[1]);
            canvas.LineTo(posx + a[2], posy + a[3]);
        }
    }

    // Pen back to black and thin, then "Fertig!" in large blue letters with no background.
    canvas.Pen.setColor(clBlack);
    canvas.Pen.setWidth(1);
    canvas.Font.size = 133; // 100 points at 96 pixels per inch
    canvas.Font.color = clBlue;
    canvas.Font.name = "ArialBlack";
    canvas.Brush.setColor(clWhite);
    canvas.Brush.setStyle(TBrushStyle::bsClear);
    canvas.TextOut(posx + 370, posy + 430, "Fertig!");
}

} // namespace

void TForm1::endsmailie() {
    // Size and place the window, then show it; an already visible window stays where it is.
    Form2->setBounds(59, 70, 890, 600);
    Form2->Show();

    // The picture's origin, then the picture on the completion window's canvas.
    posx = 12;
    posy = 15;
    paintCompletion(*Form2->Canvas, posx, posy);
}

} // namespace rechnolo
