// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes src/vcl/headless/masse.inc: the advances of the characters the program writes, in the
// faces that stand in for its font names on the desktop, and their line heights and baselines,
// so that the headless backend measures text as the desktop does. Run it again when the desktop
// faces change: build/schriftmasse > src/vcl/headless/masse.inc
#include "vcl/graphics.h"
#include "vcl/qt/qt.h"

#include <QApplication>
#include <QFontMetricsF>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The names the program asks for, each in its regular and its bold style.
const char* const names[] = {"Arial Black", "ArialBlack", "Arial", "MS Sans Serif", "Albany"};
// Line heights and baselines are kept for every size up to this one.
constexpr int largestSize = 160;
// Advances are kept for this size, in pixels, and scaled.
constexpr int referenceSize = 1000;

std::vector<char32_t> characters() {
    std::vector<char32_t> all;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        all.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        all.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2026,
                       0x2190, 0x2192, 0x2212, 0x22C5, 0x20AC})
        all.push_back(c);
    return all;
}

} // namespace

int main(int argc, char** argv) {
    // It measures, it shows nothing: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vcl::qt::installDesktopLook();
    const std::vector<char32_t> chars = characters();
    // The header of a source file; split, so that licence tools do not take it for this file's.
    std::printf("// SPDX-%s: 2026 Die Rechnolo-Entwickler\n//\n// SPDX-%s: GPL-3.0-or-later\n\n"
                "// Written by tools/schriftmasse.cpp; do not edit.\n\n",
                "FileCopyrightText", "License-Identifier");
    std::printf("constexpr int referenceSize = %d;\nconstexpr int largestSize = %d;\n",
                referenceSize, largestSize);
    std::printf("constexpr char32_t characters[] = {");
    for (std::size_t i = 0; i < chars.size(); ++i)
        std::printf("%s0x%X", i % 12 == 0 ? "\n    " : " ", unsigned(chars[i])), std::printf(",");
    std::printf("\n};\n\nconstexpr Face faces[] = {\n");
    for (const char* name : names) {
        for (const vcl::FontStyles style : {vcl::FontStyles(0), vcl::fsBold}) {
            vcl::TFont font{name, referenceSize, style, vcl::clBlack};
            QFont q = vcl::qt::toQFont(font);
            q.setHintingPreference(QFont::PreferNoHinting);
            const QFontMetricsF metrics(q);
            std::printf("    {\"%s\", %u,\n     {", name, style);
            for (std::size_t i = 0; i < chars.size(); ++i) {
                const QString c = QString::fromUcs4(&chars[i], 1);
                std::printf("%s%ld,", i % 16 == 0 ? "\n      " : " ",
                            std::lround(metrics.horizontalAdvance(c)));
            }
            std::printf("},\n     {");
            for (int size = 1; size <= largestSize; ++size)
                std::printf("%s%d,", size % 20 == 1 ? "\n      " : " ",
                            vcl::lineHeight(vcl::TFont{name, size, style, vcl::clBlack}));
            std::printf("},\n     {");
            for (int size = 1; size <= largestSize; ++size)
                std::printf("%s%d,", size % 20 == 1 ? "\n      " : " ",
                            vcl::baseline(vcl::TFont{name, size, style, vcl::clBlack}));
            std::printf("}},\n");
        }
    }
    std::printf("};\n");
    return 0;
}
