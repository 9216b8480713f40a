// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A class's result codes (tasks/resultcode.h) read into one overview for the teacher: the codes
// picked out of any pasted text, the problems with them, which wrong rules the class makes, who
// should work on what next, and a grid of pupils by tasks. Plain values, shared by the tool
// rechnolo-klasse and any window; the PDF is drawn by sheet/uebersicht.h.
#pragma once

#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks::klasse {

// The thresholds of "Was als Nächstes".
struct Schwellen {
    double ganzeKlasse = 0.30; // share of the pupils with the rule likely: the whole class
    int kleineGruppe = 2;      // at least this many pupils made it: a small group
};

struct Einstellungen {
    Schwellen schwellen;
    // How many sheets the set has; 0: as many as the highest variant handed in shows.
    int varianten = 0;
};

// A code-shaped string in the input, as found. All text here is UTF-8.
struct Fund {
    int zeile = 0;    // line number, from 1
    std::string text; // the string as it stands, hyphens and blanks included
    std::string name; // what else stands on the line, trimmed; empty when nothing
};

// Picks the code-shaped strings out of any text: runs of words of code characters and hyphens,
// typed in one case, with at least minResultCodeLength code characters and a digit, a hyphen or
// capitals only. Words that read like names (a capital, then small letters) are left out; the
// name is what else stands on a line with one code (fields of numbers alone left out).
std::vector<Fund> findeCodes(std::string_view text);

// A code that could not be read.
struct Unlesbar {
    int zeile = 0;
    std::string text;
    std::string grund; // German, from readResultCode
    std::string
        vorschlag; // the one valid code within one changed character, when there is exactly one
    std::string vorschlagName;  // who that would be: the name on the line, or "Variante B"
    int vorschlagVariante = -1; // the suggested code's variant
};

// One pupil whose code was read.
struct Schueler {
    int zeile = 0;
    std::string name;    // from the line; empty when none stood there
    int variante = 0;    // 0 is A
    std::string code;    // the code, formatted
    std::vector<TaskResult> ergebnisse; // one per task
    std::string
    anzeige(bool ohneNamen) const; // the name, or "Variante B" without one or on request
};

// The same variant handed in twice or more.
struct Doppelt {
    int variante = 0;
    std::vector<int> schueler; // indices into Uebersicht::schueler, input order
    bool gleich = false;       // every code of them is the same
};

// A rule as one real example shows it: a task of one pupil's sheet where it counted.
struct Beispiel {
    std::string aufgabe;  // the term
    int nummer = 0;       // the task's number on its sheet, from 1
    int variante = 0;
    std::int64_t falscherWert = 0; // the value the rule gives there
    bool hatWert = false;    // false when no value could be rebuilt
};

// One rule, as the class makes it.
struct RegelBild {
    std::string id;
    std::string kurzname;
    std::string hinweis;
    int wahrscheinlich = 0; // pupils for whom the rule is likely
    int moeglich = 0;       // pupils for whom it is possible (counts in exactly one task)
    std::vector<int> beiWahrscheinlich; // indices into Uebersicht::schueler, input order
    std::vector<int> beiMoeglich;
    int aufgaben = 0;       // wrong tasks, over all pupils, whose rules contain it
    Beispiel beispiel;
};

// Who works on a rule next.
struct Vorschlag {
    enum class Art { GanzeKlasse, KleineGruppe, EinzelnerSchueler };
    std::string id;
    std::string kurzname;
    Art art = Art::GanzeKlasse;
    std::vector<int> schueler; // the small group or the one pupil (indices into
                               // Uebersicht::schueler); empty for the whole class
};

// The grid of pupils by tasks.
struct Raster {
    std::vector<std::string> zeilen;  // the pupils as shown
    int aufgaben = 0;                 // columns
    std::vector<std::vector<std::string>> zellen; // per pupil, per task: "✓", a short name, or "✗"
    std::vector<int> richtigProAufgabe;
};

struct Uebersicht {
    SheetCode blatt;            // the class set (its variant as given in --blatt)
    std::string blattText;      // "Rechenblatt 6SCH-BYHY-SZB: 20 Aufgaben, schwerer"
    int gefunden = 0;           // code-shaped strings found
    int gelesen = 0;            // of those, read
    std::vector<Schueler> schueler;   // input order, duplicates included
    std::vector<Unlesbar> unlesbar;
    std::vector<Doppelt> doppelt;
    std::vector<int> fehlend;   // variants without a code
    std::vector<RegelBild> regeln;    // the rules any pupil made, most pupils first
    std::vector<Vorschlag> vorschlaege; // in the order of regeln
    int schuelerZahl() const { return static_cast<int>(schueler.size()); }
};

// Reads the text (files' or standard input's contents) against the class set of `blatt`.
Uebersicht auswerten(const SheetCode& blatt, std::string_view text,
                     const Einstellungen& einstellungen = {});
// The same for codes already found.
Uebersicht auswerten(const SheetCode& blatt, const std::vector<Fund>& funde,
                     const Einstellungen& einstellungen = {});

// The parts of the overview as values and lines.
Raster raster(const Uebersicht& uebersicht, bool ohneNamen);
// "27 von 28 Codes gelesen"
std::string gelesenSatz(const Uebersicht& uebersicht);
// The header's problem lines: unreadable lines, suggestions, duplicates, missing variants.
std::vector<std::string> problemZeilen(const Uebersicht& uebersicht, bool ohneNamen);
// One line per rule for "Was die Klasse falsch macht", with both counts and out of how many.
std::vector<std::string> regelZeilen(const Uebersicht& uebersicht, bool ohneNamen);
// One line per suggestion for "Was als Nächstes".
std::vector<std::string> vorschlagZeilen(const Uebersicht& uebersicht, bool ohneNamen);
// The whole overview for the terminal.
std::string alsText(const Uebersicht& uebersicht, bool ohneNamen);
// The overview as HTML, for the teacher's window and page to show and print: the parts of
// alsText in its words (lines of a list carry class="punkt"), with the grid as a table when
// mitRaster.
std::string alsHtml(const Uebersicht& uebersicht, bool ohneNamen, bool mitRaster);
// The grid for a spreadsheet: UTF-8 CSV, separated by semicolons, with a header line and the
// right answers per task as the last line.
std::string alsCsv(const Uebersicht& uebersicht, bool ohneNamen);

} // namespace rechnolo::tasks::klasse
