// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's page in the browser: the module web/lehrkraft.js loads, built from the plain core
// alone (no form library: the page's controls are its own HTML). A reactor: the page calls
// auswerten with the sheet code and the pasted text whenever they change and takes the parts of
// the overview with teil, each as rechnolo-klasse and the desktop's window make them.
#include "tasks/klasse.h"
#include "tasks/sheetcode.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define RECHNOLO_EXPORT(name) __attribute__((export_name(#name)))

using namespace rechnolo::tasks;

namespace {

// A class set has at most 40 variants; a pasted table holds a class's codes, some twice. Beyond
// this many code-shaped strings the rest is left unread and the page says so: each unreadable one
// costs a search for its suggestion, and thousands would keep the page from answering.
constexpr std::size_t groessteZahl = 120;

std::optional<klasse::Uebersicht> uebersicht;
std::size_t alleGefunden = 0; // code-shaped strings in the text, read or not
std::string satz;             // the sheet as read, or why it cannot be
std::string teilText;

std::string_view ansicht(const char* text, int length) {
    return length > 0 ? std::string_view(text, std::size_t(length)) : std::string_view();
}

} // namespace

extern "C" {

RECHNOLO_EXPORT(alloc) void* lehrkraftAlloc(int size) {
    return std::malloc(std::size_t(size > 0 ? size : 1));
}

RECHNOLO_EXPORT(free) void lehrkraftFree(void* memory) {
    std::free(memory);
}

// Reads the pupils' codes (any pasted text, UTF-8) against the class set of the sheet code.
// 0: an overview; 1: no sheet code yet; 2: the sheet code cannot be read (teil 2 says why, in
// the desktop's words).
RECHNOLO_EXPORT(auswerten)
int lehrkraftAuswerten(const char* blatt, int blattLaenge, const char* codes, int codesLaenge) {
    uebersicht.reset();
    alleGefunden = 0;
    std::string code(ansicht(blatt, blattLaenge));
    // Blanks around it, as a field keeps them, are nobody's meaning.
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!code.empty() && leer(code.back()))
        code.pop_back();
    std::size_t vorn = 0;
    while (vorn < code.size() && leer(code[vorn]))
        ++vorn;
    code.erase(0, vorn);
    if (code.empty()) {
        satz = "Zuerst den Code des Blatts: er steht unten auf jedem Blatt des Klassensatzes.";
        return 1;
    }
    const CodeReading gelesen = readCode(code);
    if (!gelesen.code) {
        satz = gelesen.problem;
        return 2;
    }
    std::vector<klasse::Fund> funde = klasse::findeCodes(ansicht(codes, codesLaenge));
    alleGefunden = funde.size();
    if (funde.size() > groessteZahl) funde.resize(groessteZahl);
    uebersicht = klasse::auswerten(*gelesen.code, funde);
    satz = uebersicht->blattText;
    return 0;
}

// How many code-shaped strings the last auswerten found in the text; more than it read when there
// were more than groessteZahl.
RECHNOLO_EXPORT(gefunden) int lehrkraftGefunden() {
    return int(alleGefunden);
}

// How many of them were read: all, or the first groessteZahl.
RECHNOLO_EXPORT(gelesen_bis) int lehrkraftGelesenBis() {
    return uebersicht ? uebersicht->gefunden : 0;
}

// A part of the last overview, UTF-8; its length is teil_laenge's. 0: the HTML shown (with the
// grid), 1: the CSV of "Als Tabelle speichern", 2: the sentence about the sheet, 3: the text
// rechnolo-klasse prints. Without an overview, empty but for 2.
RECHNOLO_EXPORT(teil) const char* lehrkraftTeil(int welcher, int ohneNamen) {
    teilText.clear();
    if (welcher == 2) {
        teilText = satz;
    } else if (uebersicht) {
        switch (welcher) {
        case 0:
            teilText = klasse::alsHtml(*uebersicht, ohneNamen != 0, true);
            break;
        case 1:
            teilText = klasse::alsCsv(*uebersicht, ohneNamen != 0);
            break;
        case 3:
            teilText = klasse::alsText(*uebersicht, ohneNamen != 0);
            break;
        default:
            break;
        }
    }
    return teilText.data();
}

RECHNOLO_EXPORT(teil_laenge) int lehrkraftTeilLaenge() {
    return int(teilText.size());
}
}
