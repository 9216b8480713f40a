// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes src/tasks/klasse/zeichenklassen.inc: the classes of every character of the Basic
// Multilingual Plane as QChar gives them (letter, small, capital, digit, blank, printable), for
// the class overview, which reads pasted text without Qt. Run by hand after a Qt update, then
// the tasks tests compare the table with QChar again:
//   zeichenklassen > src/tasks/klasse/zeichenklassen.inc
#include "tasks/zeichen.h"

#include <QChar>

#include <cstdio>
#include <string_view>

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
    std::printf("// SPDX-"
                "FileCopyrightText: 2026 Die Rechnolo-Entwickler\n"
                "//\n"
                "// SPDX-"
                "License-Identifier: GPL-3.0-or-later\n"
                "\n"
                "// Written by tools/zeichenklassen.cpp from QChar (Qt %s); not to be edited by hand.\n"
                "// Each entry: the first character of a run of characters with the same classes, and\n"
                "// those classes (tasks/zeichen.h). The runs cover U+0000 to U+FFFF.\n",
                qVersion());
    int column = 0;
    unsigned last = ~0u;
    for (char32_t u = 0; u <= 0xffff; ++u) {
        const unsigned k = classesOf(u);
        if (k == last) continue;
        last = k;
        std::printf("%s{0x%04x, 0x%02x},", column == 0 ? "" : " ", static_cast<unsigned>(u), k);
        if (++column == 6) {
            std::printf("\n");
            column = 0;
        }
    }
    if (column != 0) std::printf("\n");
    return 0;
}
