// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/canvas.h"

#include "vcl/peer.h"

namespace vcl {

// Only a reference is kept, so the form's peer must outlive the canvas.
TCanvas::TCanvas(FormPeer& form) : form_(form) {}

TCanvas::Target TCanvas::target() {
    // Asked for anew on each call, so no old buffer or origin is kept here.
    const FormPeer::Pixels p = form_.pixels();
    return {p.buffer, p.origin};
}

void TCanvas::changed(const raster::PixelRect& rect) {
    form_.pixelsChanged(rect);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    form_.textOut(x, y, Font, Brush, text);
}

} // namespace vcl
