// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The characters of text as the core reads them, for the term reader, typed sheet codes, result
// codes and pasted class lists alike: UTF-8 decoded into code points as QString::fromUtf8
// decoded it, and the classes of a character (letter, small, capital, digit, blank, printable)
// from a table that tools/zeichenklassen.cpp wrote from QChar, so that text in any script is
// read as it always was. The program once read text as UTF-16: a character beyond U+FFFF was
// two surrogates to it, of no class at all, and so it is here.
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
inline bool isLetter(char32_t c) {
    return klassen(c) & Buchstabe;
}
inline bool isLower(char32_t c) {
    return klassen(c) & Klein;
}
inline bool isUpper(char32_t c) {
    return klassen(c) & Gross;
}
inline bool isDigit(char32_t c) {
    return klassen(c) & Ziffer;
}
inline bool isSpace(char32_t c) {
    return klassen(c) & Leer;
}
// Not a control or format character, not private or unassigned, nothing beyond U+FFFF.
inline bool isPrint(char32_t c) {
    return klassen(c) & Druckbar;
}

// The value of a decimal digit of any script (isDigit), or -1 for any other character.
int digitValue(char32_t c);

// The ASCII character that QChar::toUpper makes of c ("ſ" gives "S", "ı" gives "I"), or 0 when
// it makes none.
char32_t upperAscii(char32_t c);

// The code point of UTF-8 text that starts at byte `at`, moving `at` past it. A byte that starts
// no well-formed character (cut short, overlong, a surrogate, past U+10FFFF, a stray
// continuation) stands for U+FFFD, and `at` moves past that byte alone.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

// One character of UTF-8 text and the bytes it takes there.
struct Zeichen {
    char32_t c = 0;
    int bytes = 0;
};
// The character at byte `pos`, read as nextCodePoint reads it; {0, 0} at the end.
Zeichen bei(std::string_view text, std::size_t pos);

// UTF-8 into code points, as QString::fromUtf8 reads it: a byte order mark in front is left
// out, and each byte that starts no valid sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(std::u32string_view text);
// The bytes with each one that is not part of valid UTF-8 replaced by U+FFFD, one for one (a
// byte order mark is kept). Valid text comes back as it is.
std::string valid(std::string_view bytes);

// The length of valid UTF-8 text as QString counted it, in UTF-16 units: a character beyond
// U+FFFF counts twice.
std::size_t utf16Length(std::string_view text);

// Blanks at both ends removed and each run of blanks inside made one space.
std::u32string simplified(std::u32string_view text);
std::string simplified(std::string_view text);

// The first n characters (code points) of UTF-8 text.
std::string left(std::string_view text, std::size_t n);

} // namespace rechnolo::tasks::zeichen
