// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop look: Fusion with a light palette from the system colour table, and the faces
// that stand in for the font names the windows ask for.
#pragma once

#include "vcl/graphics.h"

namespace vcl {

// Installs the style, palette and font substitutes; call once after the application object
// exists and before any form is created.
void installDesktopLook();

// Line height in pixels of a font as the requested face would have it, so that the layout
// keeps its spacing when another face stands in; and how far down the substitute's baseline
// must move to sit where the requested face's baseline would be.
int lineHeight(const TFont& font);
int baselineShift(const TFont& font);

} // namespace vcl
