// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop look: Fusion with a light palette from the system colour table, and the faces
// that stand in for the font names the windows ask for.
#pragma once

#include "vcl/graphics.h"
#include "vcl/qt/qt.h"

namespace vcl {

// installDesktopLook, toQFont and baselineShift are declared in vcl/qt/qt.h, lineHeight in
// vcl/graphics.h; this names what the backend's files share of the look.

} // namespace vcl
