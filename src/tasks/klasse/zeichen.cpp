// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/zeichen.h"

#include "tasks/sheetcode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace rechnolo::tasks::zeichen {

namespace {

// One run of neighbouring code points with the same `klassen` value: it starts at `erstes` and
// ends just before the next entry's `erstes`.
struct Lauf {
    std::uint16_t erstes;
    std::uint8_t klassen;
};

// Must be sorted by `erstes` and begin at 0: both lookups take the last run that starts at or
// before the character.
constexpr Lauf laeufe[] = {
#include "zeichenklassen.inc"
};

// Pasted lists are mostly ASCII, and every character of them is asked about.
struct Ascii {
    std::uint8_t k[128]{};
    constexpr Ascii() {
        std::size_t run = 0;
        for (char32_t c = 0; c < 128; ++c) {
            // `run` is kept from one character to the next, since `c` only rises; one pass over
            // the runs fills the table.
            while (run + 1 < std::size(laeufe) && laeufe[run + 1].erstes <= c)
                ++run;
            k[c] = laeufe[run].klassen;
        }
    }
};
constexpr Ascii ascii;

} // namespace

unsigned klassen(char32_t c) {
    if (c < 128) return ascii.k[c];
    // `erstes` has 16 bits, so without this line the last run would claim every character beyond
    // U+FFFF.
    if (c > 0xffff) return 0;
    // Finds the first run that starts after `c`; the one before it holds `c`.
    const auto after = std::upper_bound(std::begin(laeufe), std::end(laeufe), c,
                                        [](char32_t v, const Lauf& l) { return v < l.erstes; });
    return std::prev(after)->klassen;
}

// Gives the character as the alphabet writes it, or 0 if it has no place there. A small letter
// counts as its capital: with "K" in the alphabet, "k" and "K" both give "K".
char32_t codeCharacter(char32_t c) {
    // Pasted lists are mostly ASCII, and every character of them is asked about.
    static constexpr std::array<char, 128> ascii = [] {
        std::array<char, 128> table{};
        for (const char* p = codeAlphabet; *p; ++p) {
            table[static_cast<unsigned char>(*p)] = *p;
            if (*p >= 'A' && *p <= 'Z') table[static_cast<unsigned char>(*p - 'A' + 'a')] = *p;
        }
        return table;
    }();
    if (c < 128) return static_cast<char32_t>(ascii[c]);
    // The one character beyond ASCII whose capital is in the alphabet: the long s.
    return c == U'\u017f' ? U'S' : 0;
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

// The leading byte tells the length, and each byte after it carries six bits: U+00E4 becomes 0xc3
// (0xc0 | 3), then 0xa4 (0x80 | 0x24).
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
    // Enough for pure ASCII; other characters take more bytes and may make the string grow.
    out.reserve(text.size());
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::u32string simplified(std::u32string_view text) {
    std::u32string out;
    bool blank = false;
    for (const char32_t c : text) {
        if (isSpace(c)) {
            // A blank is only noted here and written before the next visible character, so blanks
            // in front and at the end vanish: "  a   b " becomes "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += U' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string simplified(std::string_view text) { return encodeUtf8(simplified(decodeUtf8(text))); }

// `n` counts code points, not bytes, so no UTF-8 sequence is cut: the first 1 of "äb" is "ä", two
// bytes. A shorter text comes back whole, though without its byte order mark.
std::string left(std::string_view text, std::size_t n) {
    const std::u32string all = decodeUtf8(text);
    return encodeUtf8(std::u32string_view(all).substr(0, std::min(n, all.size())));
}

} // namespace rechnolo::tasks::zeichen
