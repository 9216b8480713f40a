// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A print of worksheets as plain data: which sheets the teacher's choices give, each with its
// letter, code and tasks, and what stands on each A4 page of the print, where each sheet begins
// and where its key stands. The PDF (sheet/worksheet.h) paints these pages, the teacher's page in
// the browser draws them: the same choices give the same pages, page for page. Lengths are in
// millimetres from the top left corner of the page; texts stand on their baseline. Text is UTF-8.
#pragma once

#include "tasks/sheetcode.h"
#include "tasks/terms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rechnolo::tasks {

// What a teacher chooses for a print: rechnolo-blatt's options, the desktop's page
// "Rechenblätter" and the browser's.
struct Blattwahl {
    int box = 1;       // 0 for no box, 1..4 for the difficulty boxes
    int aufgaben = 20; // tasks on each sheet, 1..maxSheetTasks
    std::uint32_t startwert = 0;
    // 0 for one sheet on its own, without a letter (rechnolo-blatt without --varianten);
    // 1..maxVariants for a class set, each sheet headed with its letter and code.
    int varianten = 0;
    bool loesungsweg = false;  // the key shows each task's steps under its "N) VALUE" line
    bool doppelseitig = false; // every sheet and the first key begin on an odd page
    friend bool operator==(const Blattwahl&, const Blattwahl&) = default;
};
inline constexpr int standardAufgaben = 20;

// One pupil's sheet.
struct Blatt {
    std::string name; // "B" heads the sheet and its key; empty for a sheet printed on its own
    std::string code; // printed at the foot of each page; empty prints none
    std::vector<Term> aufgaben;
};

struct Blattsatz {
    std::string schwierigkeit;   // under the heading, in words (tasks/stufen.h)
    std::uint32_t startwert = 0; // at the foot of each page, so that the sheets can be made again
    std::vector<Blatt> blaetter;
    bool loesungsweg = false;
    // An empty back page where needed, so that every sheet and the first key begin on an odd
    // page: printed on both sides, no piece of paper holds two pupils' sheets or a key.
    bool doppelseitig = false;
};

// The sheet of one seed alone, as rechnolo-blatt prints it without --varianten.
Blattsatz einzelblatt(int box, int aufgaben, std::uint32_t startwert);
// Variants 0..varianten-1 of the code's set, each headed with its letter and code.
Blattsatz klassensatz(const SheetCode& code, int varianten);
// Only the code's own variant, headed as in its set.
Blattsatz eineVariante(const SheetCode& code);
Blattsatz blattsatz(const Blattwahl& wahl);
// The code of the choices' first sheet, which stands for the whole set: the teacher writes it on
// the board and reads the class's results with it.
std::string satzcode(const Blattwahl& wahl);

inline constexpr int aufgabenErsteSeite = 21;
inline constexpr int aufgabenWeitereSeite = 24;
inline constexpr int loesungenJeSeite = 145;
// Pages of one sheet's tasks for `aufgaben` tasks (at least 1).
int aufgabenSeiten(int aufgaben);

// Where things stand on a page, in millimetres. The painter of the PDF and the page's drawing
// both place by these.
namespace blattmass {
inline constexpr double breite = 210;
inline constexpr double hoehe = 297;
inline constexpr double links = 20;
inline constexpr double rechts = 190;
// Every task line and key row lies wholly between the first baseline and this one.
inline constexpr double letzteGrundlinie = 270;
inline constexpr double fussGrundlinie = 285;
inline constexpr double fussPunkt = 9;

// The heading of a sheet's first page: title, variant and code, difficulty, name and date.
inline constexpr double kopfGrundlinie = 27;
inline constexpr double titelPunkt = 24;
inline constexpr double variantePunkt = 14;
inline constexpr double schwierigkeitGrundlinie = 36;
inline constexpr double namensGrundlinie = 47;
inline constexpr double datumLinks = 130;
inline constexpr double beschriftungPunkt = 12;

inline constexpr double ersteAufgabe = 60; // page 1, under the heading and the name lines
inline constexpr double weitereAufgabe = 24;
inline constexpr double aufgabenAbstand = 10.5;
inline constexpr double nummerRechts = 31; // "N)" ends here
inline constexpr double termLinks = 34;
inline constexpr double gleichLinks = 142;
inline constexpr double termRechts = gleichLinks - 3; // no term reaches past this
inline constexpr double antwortLinks = 148;           // the answer line runs from here to `rechts`
inline constexpr double aufgabenPunkt = 16;
inline constexpr double linienStaerke = 0.3;

// A key: its heading's baseline, the line under it and the first row of entries, measured from
// the heading; keys that share a page stand `loesungAbstand` apart (last entry to next heading).
inline constexpr double loesungKopf = 27;
inline constexpr double loesungKopfPunkt = 20;
inline constexpr double loesungUnterzeile = 8;
inline constexpr double loesungUnterPunkt = 11;
inline constexpr double loesungErsterEintrag = 18;
inline constexpr double loesungAbstand = 17;
inline constexpr double loesungZeilen = 8;
inline constexpr int loesungSpalten = 5;
inline constexpr double loesungSpaltenbreite = (rechts - links) / loesungSpalten;
inline constexpr double loesungPunkt = 12;

// The key with worked solutions: two columns of entries, each its "N) VALUE" line with the steps
// under it, smaller and indented. An entry is never split over two columns.
inline constexpr int wegSpalten = 2;
inline constexpr double wegSpaltenLuecke = 8;
inline constexpr double wegSpaltenbreite = (rechts - links - wegSpaltenLuecke) / wegSpalten;
inline constexpr double schrittEinzug = 6;
inline constexpr double schrittPunkt = 9.5;
inline constexpr double kopfZumSchritt = 5.5; // baseline to baseline
inline constexpr double schrittAbstand = 4.6;
inline constexpr double eintragLuecke = 7.5; // from an entry's last baseline to the next's first
} // namespace blattmass

// One entry of a key on its page: the task (0-based) whose "N) VALUE" line stands at `grundlinie`
// in column `spalte` (of five, or of two with worked solutions, whose steps follow under it).
struct Loesungseintrag {
    int aufgabe;
    int spalte;
    double grundlinie;
};

// A part of one sheet's key on a page: its heading at `oben` and the entries under it.
struct Loesungsteil {
    int blatt;
    double oben;
    std::vector<Loesungseintrag> eintraege;
};

struct Seite {
    enum class Art { leer, blatt, loesungen };
    Art art = Art::leer; // leer: the empty back of a page printed on both sides
    int blatt = -1;      // Art::blatt: the sheet (index into Blattsatz::blaetter)
    int erste = 0;       // Art::blatt: its tasks erste..letzte-1
    int letzte = 0;
    std::vector<Loesungsteil> teile; // Art::loesungen
    // The foot: the seed with the code or what stands for the codes, and the page's number
    // within its sheet, or within the keys.
    std::string fussLinks;
    int nummer = 0;
    int von = 0;
};

// Every page of a print. The sheets and the keys can go into one file or into two.
struct Seitenplan {
    Blattsatz satz;
    // With worked solutions: for each sheet and task the steps, the first line the term, the
    // last its value (tasks/loesungsweg.h).
    std::vector<std::vector<std::vector<std::string>>> wege;
    std::vector<Seite> blattSeiten;    // the sheets, each from a page of its own
    std::vector<Seite> loesungsSeiten; // their keys
    // The page (1-based) of blattSeiten each sheet begins on.
    std::vector<int> ersteSeiten;

    // The print as one file: the sheets, an empty back where the keys would begin on an even
    // page, then the keys.
    std::vector<Seite> eineDatei() const;
    // The page (1-based) of that file the keys begin on.
    int loesungenAb() const;
};

Seitenplan seitenplan(Blattsatz satz);

// The texts of the pages, for both painters.
std::string codeText(const Blatt& blatt); // "Code 6SCH-BYHY-SZB", empty without a code
// Right of the title of a set's sheet: "Variante B, Code …"; empty for a sheet on its own.
std::string varianteText(const Blatt& blatt);
std::string schwierigkeitText(const Blattsatz& satz); // "Schwierigkeit: …"
std::string loesungTitel(const Blatt& blatt);         // "Lösungen" or "Lösungen Variante B"
std::string loesungUnter(const Blattsatz& satz, const Blatt& blatt);
std::string loesungEintrag(int aufgabe, std::int32_t wert); // "3) -12" for task index 2
std::string seitenText(const Seite& seite);                 // "Seite 1 von 2"

} // namespace rechnolo::tasks
