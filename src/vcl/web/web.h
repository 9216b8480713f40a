// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's backend of the form library, for a WebAssembly module that a page's script
// (web/rechnolo.js) drives. Every form is a layer of absolutely placed HTML elements over a
// <canvas>, every control a real element of its kind (a button a <button>, a check box an
// <input type=checkbox>, ...), so that the browser's screen readers, focus and keyboard work as
// on any page. The peers tell the script what to show through a few functions it gives the
// module (import module "rechnolo"); what the pupil does comes back through the module's
// exports (click, input, toggle, key, ...). Text, ids and numbers cross as ints and UTF-8 runs
// (pointer, length) in the module's memory.
//
// The canvas's pixels are kept here, as the headless backend keeps them; the script copies the
// changed part into the <canvas> after every call into the module (the export flush). Text is
// measured from the headless backend's table of the desktop faces, so that the program lays the
// board out as on the desktop.
#pragma once

namespace vcl::web {

// Copies what the canvases changed since the last call to the page.
void flush();

} // namespace vcl::web
