// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reward smiley: the 32 x 32 face and the decoration of its level, painted with the canvas
// at a slot origin. Where the smiley goes, and which level it has, is the reward ledger's.
#pragma once

namespace raster {
class ShapeCanvas;
}

namespace rechnolo {

using raster::ShapeCanvas;

// Paints the face unless smailiezahl is 65 or more, then decoration stufe (1..31 only), with
// every coordinate an offset from (posx, posy). Leaves the canvas as the drawing left it.
void paintSmiley(ShapeCanvas& canvas, int posx, int posy, int stufe, int smailiezahl);

// The face alone; it sets the pen and brush colours and brush style, and keeps the pen width.
void paintFace(ShapeCanvas& canvas, int posx, int posy);

// Sets the pen and brush as a face leaves them: black, one pixel wide, solid. The pictures of
// single levels start from this state.
void setAfterFaceState(ShapeCanvas& canvas);

// Erases the slot at (posx, posy) with the button face; level 15's hair reaches further to the
// right, so its slot is erased wider.
void eraseSlot(ShapeCanvas& canvas, int posx, int posy, int stufe);

} // namespace rechnolo
