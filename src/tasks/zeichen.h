// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The characters of pasted text as the result code and the class overview read them: UTF-8
// decoded into code points, and the classes of a character (letter, small, capital, digit,
// blank, printable) from a table that tools/zeichenklassen.cpp wrote from QChar, so that names
// in any script are read as they always were. The overview once read text as UTF-16: a
// character beyond U+FFFF was two surrogates to it, of no class at all, and so it is here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rechnolo::tasks::zeichen {

enum Klasse : unsigned {
    Buchstabe = 1u << 0,
    Klein = 1u << 1,
    Gross = 1u << 2,
    Ziffer = 1u << 3, // a decimal digit of any script
    Leer = 1u << 4,
    Druckbar = 1u << 5,
};

// The classes of a character; none beyond U+FFFF.
unsigned klassen(char32_t c);
inline bool isLetter(char32_t c) { return klassen(c) & Buchstabe; }
inline bool isLower(char32_t c) { return klassen(c) & Klein; }
inline bool isUpper(char32_t c) { return klassen(c) & Gross; }
inline bool isDigit(char32_t c) { return klassen(c) & Ziffer; }
inline bool isSpace(char32_t c) { return klassen(c) & Leer; }
inline bool isPrint(char32_t c) { return klassen(c) & Druckbar; }

// The character of the codes' alphabet that c stands for when typed (in either case, as
// QChar::toUpper gives it: "ſ" is an "S"), or 0 when c is none.
char32_t codeCharacter(char32_t c);

// UTF-8 into code points, as QString::fromUtf8 reads it: a byte order mark in front is left
// out, a byte that starts no valid sequence becomes U+FFFD, and decoding goes on with the next
// byte (overlong forms, surrogates and values past U+10FFFF are invalid).
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(std::u32string_view text);

// Blanks at both ends removed and each run of blanks inside made one space.
std::u32string simplified(std::u32string_view text);
std::string simplified(std::string_view text);

// The first n characters (code points) of UTF-8 text.
std::string left(std::string_view text, std::size_t n);

} // namespace rechnolo::tasks::zeichen
