// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the backends that measure text from the desktop faces' table (masse.cpp: headless and the
// browser's) work out from it alike.
#pragma once

#include "vcl/graphics.h"
#include "vcl/overlay.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl::masse {

// An overlay's size for its lines at most maxWidth wide, frame and margin included: each line
// wrapped greedily at its blanks, a word that fits on no line standing alone on its own.
TSize overlaySize(const TOverlay& overlay, int maxWidth);
// The overlay's longest line, frame and margin included, one pixel more so that it does not wrap
// in its own width.
int overlayNaturalWidth(const TOverlay& overlay);
// Typed text as a memo's lines: split at its line breaks, a carriage return left out.
std::vector<std::string> zeilen(std::string_view text);

} // namespace vcl::masse
