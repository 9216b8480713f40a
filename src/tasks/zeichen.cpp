// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/zeichen.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace rechnolo::tasks::zeichen {

namespace {

// Turns UTF-8 into code points and back, and sorts characters into classes by a table of runs. A
// run reaches from its first character to the start of the next, so a lookup is a search for the
// last run that starts at or before the character; ASCII is answered from an array filled at
// compile time. Decoding goes through nextCodePoint, which takes one bad byte at a time, and the
// functions on whole texts are built on it and on appendUtf8.
struct Lauf {
    std::uint16_t erstes;
    std::uint8_t klassen;
};

struct AsciiGross {
    std::uint16_t zeichen;
    char ascii;
};

#include "zeichenklassen.inc"

// Text is mostly ASCII, and every character of it is asked about.
struct Ascii {
    std::uint8_t k[128]{};
    constexpr Ascii() {
        std::size_t run = 0;
        for (char32_t c = 0; c < 128; ++c) {
            // Characters and runs both ascend, so one pass over the runs serves all 128 entries.
            while (run + 1 < std::size(laeufe) && laeufe[run + 1].erstes <= c)
                ++run;
            k[c] = laeufe[run].klassen;
        }
    }
};
constexpr Ascii ascii;

// The run that holds c, which lies in the plane.
const Lauf& laufVon(char32_t c) {
    // upper_bound gives the first run that starts after c, so the one before it holds c. The table
    // has to be sorted by erstes and its first run has to start at 0, or there would be nothing to
    // step back to.
    const auto after = std::upper_bound(std::begin(laeufe), std::end(laeufe), c,
                                        [](char32_t v, const Lauf& l) { return v < l.erstes; });
    return *std::prev(after);
}

} // namespace

unsigned klassen(char32_t c) {
    if (c < 128) return ascii.k[c];
    // Without this the last run would answer for every character beyond the plane.
    if (c > 0xffff) return 0;
    return laufVon(c).klassen;
}

int digitValue(char32_t c) {
    if (c < 128) return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
    if (c > 0xffff) return -1;
    // Each script's digits run from its zero (tools/zeichenklassen.cpp makes sure of it).
    const Lauf& lauf = laufVon(c);
    // Digit sets that lie back to back share one run, hence the remainder: 13 places past the
    // run's start is the digit 3.
    return lauf.klassen & Ziffer ? static_cast<int>((c - lauf.erstes) % 10) : -1;
}

char32_t upperAscii(char32_t c) {
    if (c < 128) return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
    for (const AsciiGross& g : grossAscii)
        if (g.zeichen == c) return static_cast<char32_t>(g.ascii);
    return 0;
}

// `at` must lie before the end of the text. Each call moves it by at least one byte, so loops over
// a text come to an end.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int more = 0;
    char32_t c = 0;
    char32_t least = 0; // the smallest code point of this length; below it the form is overlong
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        // The lead keeps only its payload bits: C3 A9 starts with 3, and 3 * 64 + 0x29 gives
        // U+00E9.
        more = 1, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        more = 2, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        more = 3, c = lead & 0x07u, least = 0x10000;
    } else {
        ++at;
        return U'\uFFFD';
    }
    // A three-byte form with two bytes left stops here, before anything past the end is read.
    if (text.size() - at <= static_cast<std::size_t>(more)) {
        ++at;
        return U'\uFFFD';
    }
    for (int i = 1; i <= more; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0u) != 0x80u) {
            // Only the lead is given up, as the byte that broke the form may start a character
            // itself: C3 41 reads as U+FFFD, then "A".
            ++at;
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return U'\uFFFD';
    }
    at += static_cast<std::size_t>(more) + 1;
    return c;
}

Zeichen bei(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return {};
    std::size_t at = pos;
    const char32_t c = nextCodePoint(text, at);
    return {c, static_cast<int>(at - pos)};
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    // A byte order mark in front is no character of the text.
    std::size_t at = text.starts_with("\xef\xbb\xbf") ? 3 : 0;
    while (at < text.size())
        out += nextCodePoint(text, at);
    return out;
}

// Takes c as it is, so surrogates and values past U+10FFFF are the caller's to keep out.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string valid(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t from = 0; // the start of the valid bytes not yet copied
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        // A replacement read from one byte alone stands for a byte that is no UTF-8; a real
        // U+FFFD takes three.
        if (nextCodePoint(bytes, at) == U'\uFFFD' && at - start == 1) {
            // The good bytes since the last replacement are copied in one piece.
            out.append(bytes.substr(from, start - from));
            out += "\xef\xbf\xbd";
            from = at;
        }
    }
    out.append(bytes.substr(from));
    return out;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char b : text) {
        const auto u = static_cast<unsigned char>(b);
        // Only lead bytes count; a lead from F0 up starts a four-byte character, which is a
        // surrogate pair in UTF-16.
        if ((u & 0xc0) != 0x80) units += u >= 0xf0 ? 2 : 1;
    }
    return units;
}

std::u32string simplified(std::u32string_view text) {
    std::u32string out;
    bool blank = false;
    for (const char32_t c : text) {
        if (isSpace(c)) {
            // A blank is only remembered here and written before the next other character, so
            // blanks in front and at the end leave nothing.
            blank = !out.empty();
            continue;
        }
        if (blank) out += U' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string simplified(std::string_view text) {
    return encodeUtf8(simplified(decodeUtf8(text)));
}

std::string left(std::string_view text, std::size_t n) {
    const std::u32string all = decodeUtf8(text);
    return encodeUtf8(std::u32string_view(all).substr(0, std::min(n, all.size())));
}

} // namespace rechnolo::tasks::zeichen
