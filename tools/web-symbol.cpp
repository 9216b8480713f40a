// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon for the browser's home screen, from the same pixels as the desktop's icon:
// writes SIZE x SIZE pixels as RGBA bytes, row by row, to stdout; scripts/build-web.py makes
// PNG files of them. Built as WebAssembly with the browser's module, so that a machine with only
// the browser's tools draws it too.
// Usage: web-symbol SIZE   (32, or 64 and more)
#include "rewards/symbol.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int size = argc == 2 ? std::atoi(argv[1]) : 0;
    const std::vector<std::uint32_t> pixels =
        size > 0 && size <= 4096 ? rechnolo::symbolPixels(size) : std::vector<std::uint32_t>();
    if (pixels.empty()) {
        std::fputs("Aufruf: web-symbol GRÖSSE (32, oder 64 bis 4096)\n", stderr);
        return 2;
    }
    std::string bytes;
    bytes.reserve(pixels.size() * 4);
    for (const std::uint32_t argb : pixels) {
        bytes += char((argb >> 16) & 0xFF);
        bytes += char((argb >> 8) & 0xFF);
        bytes += char(argb & 0xFF);
        bytes += char(argb >> 24);
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
