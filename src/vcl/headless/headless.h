// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless backend of the form library: no window, no display, no toolkit. Each peer records
// what its form or control would show at the moment the program tells it of a change, and gives
// it back through ControlPeer::shown() and FormPeer::picture(); the pupil's hands (src/pupil)
// press, type and tick through the peers as on any backend. The canvas draws into a plain pixel
// buffer with the core's rasteriser; text is kept as text. Text is measured from a table of the
// desktop faces' advances (masse.inc, written by tools/schriftmasse.cpp), so that the layout the
// program works out from it is the desktop's.
//
// It is the tests' platform, and the reference the other backends are compared with: one
// scripted pupil, one trace, every backend.
#pragma once

#include <string>

namespace vcl::headless {

// A fault to show that a comparison of traces bites: the backend leaves the first change of a
// caption to this text unshown, as a platform that drops one would. Empty, the default, drops
// none.
void dropCaptionChange(const std::string& caption);

} // namespace vcl::headless
