// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text measured as the desktop measures it, from the table that tools/schriftmasse.cpp wrote
// from the desktop's faces. Kerning is left out: a pixel here or there moves no decision the
// program takes from a width, and a trace records no places.
#include "vcl/headless/masse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <strings.h>

namespace vcl {

namespace {

struct Face {
    const char* name;
    unsigned style;
    int advances[205];
    int lineHeights[160];
    int baselines[160];
};

#include "masse.inc"

static_assert(std::size(characters) == std::size(Face{}.advances));

const Face& faceOf(const TFont& font) {
    const unsigned bold = font.style & fsBold;
    for (const Face& f : faces)
        if (strcasecmp(f.name, font.name.c_str()) == 0 && f.style == bold) return f;
    // A name the desktop does not know falls back to its default face, which "MS Sans Serif"
    // stands for.
    for (const Face& f : faces)
        if (std::strcmp(f.name, "MS Sans Serif") == 0 && f.style == bold) return f;
    return faces[0];
}

int sizeOf(const TFont& font) {
    return font.size > 0 ? font.size : 11;
}

// The next code point of UTF-8 text; a byte that starts none stands for itself.
char32_t next(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 1;
    if (length == 1 || at + std::size_t(length) > text.size()) {
        ++at;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        c = (c << 6) | (byte(at + std::size_t(i)) & 0x3F);
    at += std::size_t(length);
    return c;
}

int advance(const Face& face, char32_t c) {
    const auto* at = std::find(std::begin(characters), std::end(characters), c);
    if (at == std::end(characters))
        at = std::find(std::begin(characters), std::end(characters), U'0');
    return face.advances[at - std::begin(characters)];
}

} // namespace

int textWidth(const TFont& font, std::string_view text) {
    const Face& face = faceOf(font);
    long sum = 0;
    for (std::size_t at = 0; at < text.size();)
        sum += advance(face, next(text, at));
    return int(std::lround(double(sum) * sizeOf(font) / referenceSize));
}

int lineHeight(const TFont& font) {
    const Face& face = faceOf(font);
    const int size = std::min(sizeOf(font), largestSize);
    const int height = face.lineHeights[size - 1];
    // Beyond the table the height grows with the size.
    return sizeOf(font) <= largestSize ? height
                                       : int(std::lround(double(height) * sizeOf(font) / size));
}

int baseline(const TFont& font) {
    const Face& face = faceOf(font);
    const int size = std::min(sizeOf(font), largestSize);
    const int base = face.baselines[size - 1];
    return sizeOf(font) <= largestSize ? base
                                       : int(std::lround(double(base) * sizeOf(font) / size));
}

namespace masse {

namespace {

int wrappedLines(const TOverlay& overlay, int width) {
    const TFont& font = overlay.font();
    int count = 0;
    for (const std::string& line : overlay.lines()) {
        int lines = 1;
        std::string current;
        std::size_t at = 0;
        while (at <= line.size()) {
            const std::size_t blank = std::min(line.find(' ', at), line.size());
            const std::string word = line.substr(at, blank - at);
            const std::string joined = current.empty() ? word : current + ' ' + word;
            if (!current.empty() && textWidth(font, joined) > width) {
                ++lines;
                current = word;
            } else {
                current = joined;
            }
            at = blank + 1;
        }
        count += lines;
    }
    return std::max(count, 1);
}

} // namespace

int overlayNaturalWidth(const TOverlay& overlay) {
    int widest = 0;
    for (const std::string& line : overlay.lines())
        widest = std::max(widest, textWidth(overlay.font(), line));
    return widest + 2 * (TOverlay::frameWidth + TOverlay::innerMargin) + 1;
}

TSize overlaySize(const TOverlay& overlay, int maxWidth) {
    const int width = std::min(maxWidth, overlayNaturalWidth(overlay));
    const int room = 2 * (TOverlay::frameWidth + TOverlay::innerMargin);
    return {width, wrappedLines(overlay, width - room) * lineHeight(overlay.font()) + room};
}

std::vector<std::string> zeilen(std::string_view text) {
    std::vector<std::string> lines{std::string()};
    for (const char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

} // namespace masse

} // namespace vcl
