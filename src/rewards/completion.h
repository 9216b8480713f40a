// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The completion screen: the large smiley with its grin and "Fertig!" in large blue letters,
// drawn at (posx, posy) on the completion window's canvas. Showing the window is the caller's.
#pragma once

namespace vcl {
class TCanvas;
}

namespace rechnolo {

// Leaves the pen black and one pixel wide, the brush clear and the font large, blue and
// "ArialBlack", as the drawing ends.
void paintCompletion(vcl::TCanvas& canvas, int posx, int posy);

} // namespace rechnolo
