// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The 31 level decorations of the reward smiley (hats, hair, glasses, beards), each a fixed list
// of canvas operations at offsets from the slot origin, and the point rule that places some of
// their strokes on circles round the face.
#pragma once

#include "raster/raster.h"

namespace raster {
class ShapeCanvas;
}

namespace rechnolo {

using raster::ShapeCanvas;

// Draws decoration stufe (1..31) with whatever the canvas holds; other values draw nothing.
void paintLevelDecoration(ShapeCanvas& canvas, int posx, int posy, int stufe);

// The point rule: (R(cx + rx cos a), R(cy - ry sin a)) for an angle of a degrees, where R rounds
// to the nearest integer and an exact half to the even neighbour.
raster::Point circlePoint(double cx, double cy, double rx, double ry, double degrees);

} // namespace rechnolo
