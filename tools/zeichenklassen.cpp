// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes src/tasks/zeichenklassen.inc: what QChar says of every character of the Basic
// Multilingual Plane (letter, small, capital, digit, blank, printable) and which of them its
// toUpper makes an ASCII character, for the core, which reads text without Qt. Run by hand after
// a Qt update, then the tasks tests compare the table with QChar again:
//   zeichenklassen > src/tasks/zeichenklassen.inc
// A digit's value is not written: each script's digits run from its zero to its nine, so the
// value is the distance from the start of the run; this program fails if that ever stops being
// so.
#include "tasks/zeichen.h"

#include <QChar>

#include <cstdio>

int main() {
    using namespace rechnolo::tasks::zeichen;
    const auto classesOf = [](char32_t u) {
        const QChar c(static_cast<char16_t>(u));
        unsigned k = 0;
        k |= c.isLetter() ? Buchstabe : 0u;
        k |= c.isLower() ? Klein : 0u;
        k |= c.isUpper() ? Gross : 0u;
        k |= c.isDigit() ? Ziffer : 0u;
        k |= c.isSpace() ? Leer : 0u;
        k |= c.isPrint() ? Druckbar : 0u;
        return k;
    };
    // The header's tags are split here, so that the licence tools read this file's own alone.
    std::printf(
        "// SPDX-"
        "FileCopyrightText: 2026 Die Rechnolo-Entwickler\n"
        "//\n"
        "// SPDX-"
        "License-Identifier: GPL-3.0-or-later\n"
        "\n"
        "// Written by tools/zeichenklassen.cpp from QChar (Qt %s); not to be edited by hand.\n"
        "\n"
        "// Each entry: the first character of a run of characters with the same classes, and\n"
        "// those classes (tasks/zeichen.h). The runs cover U+0000 to U+FFFF.\n"
        "constexpr Lauf laeufe[] = {\n",
        qVersion());
    int column = 0;
    unsigned last = ~0u;
    char32_t start = 0;
    for (char32_t u = 0; u <= 0xffff; ++u) {
        const unsigned k = classesOf(u);
        if (k != last) {
            last = k;
            start = u;
            std::printf("%s{0x%04x, 0x%02x},", column == 0 ? "" : " ", static_cast<unsigned>(u), k);
            if (++column == 6) {
                std::printf("\n");
                column = 0;
            }
        }
        const QChar c(static_cast<char16_t>(u));
        if (c.isDigit() && c.digitValue() != static_cast<int>((u - start) % 10)) {
            std::fprintf(stderr, "U+%04x: digit %d, not the distance from its run's start\n",
                         static_cast<unsigned>(u), c.digitValue());
            return 1;
        }
    }
    if (column != 0) std::printf("\n");
    std::printf("};\n"
                "\n"
                "// The characters beyond ASCII that toUpper makes an ASCII character, with that\n"
                "// character; ASCII itself is upper-cased from a to z alone.\n"
                "constexpr AsciiGross grossAscii[] = {\n");
    for (char32_t u = 0; u <= 0xffff; ++u) {
        const char16_t upper = QChar(static_cast<char16_t>(u)).toUpper().unicode();
        if (u < 0x80) {
            const char16_t ascii =
                u >= U'a' && u <= U'z' ? static_cast<char16_t>(u - 0x20) : static_cast<char16_t>(u);
            if (upper != ascii) {
                std::fprintf(stderr, "U+%04x: toUpper is not ASCII's\n", static_cast<unsigned>(u));
                return 1;
            }
        } else if (upper < 0x80) {
            std::printf("    {0x%04x, '%c'},\n", static_cast<unsigned>(u),
                        static_cast<char>(upper));
        }
    }
    std::printf("};\n");
    return 0;
}
