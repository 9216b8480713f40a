// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The characters of a term's text, which is UTF-8: what the reader needs to know of one, and
// where it stands as the typist counts. Internal to the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rechnolo::tasks::rechnung {

// One character of valid UTF-8 and how many bytes it takes.
struct Zeichen {
    char32_t c = 0;
    int bytes = 1;
};

// The character at byte `pos`, which must start one; 0 at the end.
Zeichen zeichenBei(std::string_view text, std::size_t pos);

// Decimal digits of any script count as digits, as they always did; characters beyond the
// Basic Multilingual Plane never do. The digit's value, or -1.
int ziffer(char32_t c);
// Whether the character can be shown in a sentence (not a control or format character, not
// private or unassigned, nothing beyond the Basic Multilingual Plane).
bool druckbar(char32_t c);
// Blanks of any kind, line ends and tabs.
bool leerzeichen(char32_t c);

// A place in the text as a person counts it (the text's UTF-16 units): characters beyond the
// Basic Multilingual Plane count twice. `bytes` is a byte offset at a character's start.
std::size_t stelle(std::string_view text, std::size_t bytes);

// The text with each byte that is not part of valid UTF-8 (a stray or cut-off byte, an overlong
// form, a surrogate) replaced by U+FFFD, one for one. Valid text comes back as it is.
std::string gueltig(std::string_view bytes);

// The character as UTF-8.
void anhaengen(std::string& out, char32_t c);

} // namespace rechnolo::tasks::rechnung
