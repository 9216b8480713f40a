// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform's clipboard, for text: what the pupil copies goes there and nowhere else.
#pragma once

#include <string>

namespace vcl {

void setClipboardText(const std::string& text);
// What the clipboard holds as text now; empty when it holds none.
std::string clipboardText();

} // namespace vcl
