// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/blattsatz.h"

#include "tasks/loesungsweg.h"
#include "tasks/stufen.h"

#include <algorithm>
#include <utility>

namespace rechnolo::tasks {

namespace {

using namespace blattmass;

// Builds sets of worksheets from a code or a teacher's choices and decides what stands on which
// page, without drawing anything. A set is first filled with tasks, names and codes, then given
// its two print options, and only then handed to seitenplan, which reads both. The plan owns the
// set and keeps the sheets' pages and the keys' pages in separate lists; eineDatei joins them for
// a single file. Pages refer to sheets and tasks by 0-based index, so the order within the set
// must not change once it is planned.
constexpr int zeilenAb(double erste, double abstand) {
    // The cast drops the part of a row that no longer fits, and the 1 counts the row at erste
    // itself. With a first baseline at 100, a pitch of 10 and the last at 135, that is 3 + 1 = 4
    // rows: 100, 110, 120 and 130.
    return static_cast<int>((letzteGrundlinie - erste) / abstand) + 1;
}
// The page breaks use the fixed counts, the drawing uses the measures. These checks stop the build
// when one is changed without the other.
static_assert(zeilenAb(ersteAufgabe, aufgabenAbstand) == aufgabenErsteSeite);
static_assert(zeilenAb(weitereAufgabe, aufgabenAbstand) == aufgabenWeitereSeite);
static_assert(zeilenAb(loesungKopf + loesungErsterEintrag, loesungZeilen) * loesungSpalten ==
              loesungenJeSeite);

std::string schwierigkeitVon(int box) {
    return stufeVon(boxesOf(box)).text;
}

// "Startwert 17 · Code …": the foot's left side.
std::string fussText(std::uint32_t startwert, const std::string& was) {
    std::string text = "Startwert " + std::to_string(startwert);
    // Without a second part the separator is left out as well.
    if (!was.empty()) text += " \u00b7 " + was;
    return text;
}

// With `doppelseitig`, leaves the back of the last page empty when the next page would be an
// even one.
void aufUngeradeSeite(std::vector<Seite>& seiten, bool doppelseitig) {
    // With 3 pages so far a blank fourth is added and the next begins as page 5; with none or an
    // even number nothing is added.
    if (doppelseitig && seiten.size() % 2 == 1) seiten.emplace_back();
}

// Where the entries of a worked key stand: each entry's page among its key's pages (0-based) and
// its place there.
std::vector<std::pair<int, Loesungseintrag>>
wegEintraege(const std::vector<std::vector<std::string>>& wege) {
    std::vector<std::pair<int, Loesungseintrag>> orte;
    const double erste = loesungKopf + loesungErsterEintrag;
    int seite = 0, spalte = 0;
    double grundlinie = erste;
    for (std::size_t i = 0; i < wege.size(); ++i) {
        const auto& zeilen = wege[i];
        // The baseline of an entry's last line if its head stands at kopf. An entry without steps
        // ends at its head; it needs its own case because size() - 1 would wrap round at zero.
        const auto letzte = [&](double kopf) {
            return kopf +
                   (zeilen.empty()
                        ? 0
                        : kopfZumSchritt + static_cast<double>(zeilen.size() - 1) * schrittAbstand);
        };
        // An entry taller than a whole column (never from the generator) still starts at the top.
        if (letzte(grundlinie) > letzteGrundlinie && grundlinie > erste) {
            grundlinie = erste;
            // Columns are filled from top to bottom; after the last one the next page begins at
            // its first column.
            if (++spalte == wegSpalten) {
                spalte = 0;
                ++seite;
            }
        }
        // Entries stay in task order, so page numbers never fall, and the last entry tells
        // seitenplan how many pages the key has.
        orte.push_back({seite, {static_cast<int>(i), spalte, grundlinie}});
        grundlinie = letzte(grundlinie) + eintragLuecke;
    }
    return orte;
}

// The plain keys, one after the other: a key goes on the page begun when it fits into the rest,
// else onto a new page; only a key longer than a whole page is split.
std::vector<std::vector<Loesungsteil>> schlichteLoesungen(const Blattsatz& satz) {
    // Baseline of the last row of a key whose heading is at oben. Rows are rounded up: in 3
    // columns, 7 entries would take (7 + 2) / 3 = 3 rows, the last two pitches below the first.
    // The max keeps a key without entries from counting a row upwards.
    const auto letzteGrundlinieVon = [](double oben, int eintraege) {
        const int reihen = (eintraege + loesungSpalten - 1) / loesungSpalten;
        return oben + loesungErsterEintrag + std::max(reihen - 1, 0) * loesungZeilen;
    };
    std::vector<std::vector<Loesungsteil>> seiten;
    double oben = loesungKopf;
    for (std::size_t b = 0; b < satz.blaetter.size(); ++b) {
        const int anzahl = static_cast<int>(satz.blaetter[b].aufgaben.size());
        // A key that does not fit moves on only if something already stands above it. At the top
        // of a page it stays and is split below, since a new page would offer no more room.
        if (seiten.empty() ||
            (letzteGrundlinieVon(oben, anzahl) > letzteGrundlinie && oben > loesungKopf)) {
            seiten.emplace_back();
            oben = loesungKopf;
        }
        int erste = 0;
        // Runs at least once, so a sheet without tasks still gets a part, and with it a heading.
        do {
            // The same count as zeilenAb, but from wherever this key begins on the page.
            const int reihenHier =
                static_cast<int>((letzteGrundlinie - oben - loesungErsterEintrag) / loesungZeilen) +
                1;
            const int letzte = std::min(anzahl, erste + reihenHier * loesungSpalten);
            Loesungsteil teil{static_cast<int>(b), oben, {}};
            // Fills row by row from left to right. Places count from erste, so a continued key
            // starts again at the top left; in 3 columns, its fifth entry would stand in the
            // second row, second column.
            for (int i = erste; i < letzte; ++i)
                teil.eintraege.push_back(
                    {i, (i - erste) % loesungSpalten,
                     oben + loesungErsterEintrag + ((i - erste) / loesungSpalten) * loesungZeilen});
            seiten.back().push_back(std::move(teil));
            // The next key's heading goes below this part; if the key itself continues, the value
            // is replaced by the top of the new page.
            oben = letzteGrundlinieVon(oben, letzte - erste) + loesungAbstand;
            erste = letzte;
            if (erste < anzahl) {
                seiten.emplace_back();
                oben = loesungKopf;
            }
        } while (erste < anzahl);
    }
    return seiten;
}

} // namespace

// The empty name marks a sheet on its own: the heading and key texts below test for it and then
// leave out the variant.
Blattsatz einzelblatt(int box, int aufgaben, std::uint32_t startwert) {
    const SheetCode code{box, aufgaben, startwert, 0};
    Blattsatz satz;
    satz.schwierigkeit = schwierigkeitVon(box);
    satz.startwert = startwert;
    satz.blaetter.push_back({std::string(), formatCode(code), drawVariant(code)});
    return satz;
}

Blattsatz klassensatz(const SheetCode& code, int varianten) {
    Blattsatz satz;
    satz.schwierigkeit = schwierigkeitVon(code.box);
    satz.startwert = code.seed;
    std::vector<std::vector<Term>> listen = drawVariants(code, varianten);
    for (int v = 0; v < varianten; ++v) {
        // Each sheet gets the code with its own variant number, whatever variant the given code
        // carries, so that every printed code names exactly its sheet.
        SheetCode eigener = code;
        eigener.variant = v;
        satz.blaetter.push_back(
            {variantName(v), formatCode(eigener), std::move(listen[static_cast<std::size_t>(v)])});
    }
    return satz;
}

// Unlike einzelblatt this always goes through variantName, for variant 0 too, so the sheet is
// headed as part of a set.
Blattsatz eineVariante(const SheetCode& code) {
    Blattsatz satz;
    satz.schwierigkeit = schwierigkeitVon(code.box);
    satz.startwert = code.seed;
    satz.blaetter.push_back({variantName(code.variant), formatCode(code), drawVariant(code)});
    return satz;
}

Blattsatz blattsatz(const Blattwahl& wahl) {
    Blattsatz satz = wahl.varianten > 0
                         ? klassensatz({wahl.box, wahl.aufgaben, wahl.startwert, 0}, wahl.varianten)
                         : einzelblatt(wahl.box, wahl.aufgaben, wahl.startwert);
    // The builders above leave both options at their defaults, so they are set here for either
    // kind of set.
    satz.loesungsweg = wahl.loesungsweg;
    satz.doppelseitig = wahl.doppelseitig;
    return satz;
}

// Uses variant 0, which is also the code of the first sheet that blattsatz builds from the same
// choices.
std::string satzcode(const Blattwahl& wahl) {
    return formatCode({wahl.box, wahl.aufgaben, wahl.startwert, 0});
}

// Even a sheet without tasks has one page. Beyond the first page the rest is rounded up: if 12
// tasks fitted on the first and 15 on later pages, 40 tasks would need 1 + (28 + 14) / 15 = 3.
int aufgabenSeiten(int aufgaben) {
    if (aufgaben <= aufgabenErsteSeite) return 1;
    return 1 + (aufgaben - aufgabenErsteSeite + aufgabenWeitereSeite - 1) / aufgabenWeitereSeite;
}

Seitenplan seitenplan(Blattsatz satz) {
    Seitenplan plan;
    plan.satz = std::move(satz);
    // Refers to the plan's own copy, because the parameter has been moved from.
    const Blattsatz& s = plan.satz;

    for (std::size_t b = 0; b < s.blaetter.size(); ++b) {
        // Has to come before the sheet's first page is noted, so that a blank back is counted in
        // it. In double-sided printing, a second sheet after one of 3 pages begins on page 5.
        aufUngeradeSeite(plan.blattSeiten, s.doppelseitig);
        plan.ersteSeiten.push_back(static_cast<int>(plan.blattSeiten.size()) + 1);
        const int anzahl = static_cast<int>(s.blaetter[b].aufgaben.size());
        const int seiten = aufgabenSeiten(anzahl);
        int erste = 0;
        for (int nummer = 1; nummer <= seiten; ++nummer) {
            Seite seite;
            seite.art = Seite::Art::blatt;
            seite.blatt = static_cast<int>(b);
            seite.erste = erste;
            // Tasks run from erste up to but not including letzte, and the next page takes over at
            // letzte.
            seite.letzte =
                std::min(anzahl, erste + (nummer == 1 ? aufgabenErsteSeite : aufgabenWeitereSeite));
            seite.fussLinks = fussText(s.startwert, codeText(s.blaetter[b]));
            seite.nummer = nummer;
            seite.von = seiten;
            plan.blattSeiten.push_back(std::move(seite));
            erste = plan.blattSeiten.back().letzte;
        }
    }

    // One element for each key page, holding the parts on it. Both kinds of key are brought into
    // this form, so that the pages are made by the same loop below.
    std::vector<std::vector<Loesungsteil>> teile;
    if (s.loesungsweg) {
        // Each worked key begins a page of its own.
        for (std::size_t b = 0; b < s.blaetter.size(); ++b) {
            // Holds the steps in task order; whoever draws the key finds them by sheet and task
            // index.
            std::vector<std::vector<std::string>> wege;
            for (const Term& t : s.blaetter[b].aufgaben)
                wege.push_back(loesungsweg(t.text).steps);
            const auto orte = wegEintraege(wege);
            // A sheet without tasks still gets one key page for its heading.
            const int seiten = orte.empty() ? 1 : orte.back().first + 1;
            for (int p = 0; p < seiten; ++p) {
                Loesungsteil teil{static_cast<int>(b), loesungKopf, {}};
                for (const auto& [seite, eintrag] : orte)
                    if (seite == p) teil.eintraege.push_back(eintrag);
                teile.push_back({std::move(teil)});
            }
            // Moved only after the entries have been placed from it. With plain keys plan.wege
            // stays empty, so it may be read only when loesungsweg is set.
            plan.wege.push_back(std::move(wege));
        }
    } else {
        teile = schlichteLoesungen(s);
    }
    const int seiten = static_cast<int>(teile.size());
    for (int p = 0; p < seiten; ++p) {
        Seite seite;
        seite.art = Seite::Art::loesungen;
        seite.teile = std::move(teile[static_cast<std::size_t>(p)]);
        // The code of the one key on the page, or which sheets' keys share it.
        const Blatt& erstes = s.blaetter[static_cast<std::size_t>(seite.teile.front().blatt)];
        const Blatt& letztes = s.blaetter[static_cast<std::size_t>(seite.teile.back().blatt)];
        // Comparing addresses works because both refer into s.blaetter: equal means that a single
        // sheet's key is on the page. Otherwise the foot names the first and last, such as
        // "Lösungen A bis C".
        seite.fussLinks = fussText(s.startwert, &erstes == &letztes ? codeText(erstes)
                                                                    : "Lösungen " + erstes.name +
                                                                          " bis " + letztes.name);
        // Numbered through all keys from 1, independent of the sheets' pages before them.
        seite.nummer = p + 1;
        seite.von = seiten;
        plan.loesungsSeiten.push_back(std::move(seite));
    }
    return plan;
}

std::vector<Seite> Seitenplan::eineDatei() const {
    std::vector<Seite> seiten = blattSeiten;
    // Pads the copy, not blattSeiten, so the sheets written to a file of their own get no blank
    // page at the end.
    if (!loesungsSeiten.empty()) aufUngeradeSeite(seiten, satz.doppelseitig);
    seiten.insert(seiten.end(), loesungsSeiten.begin(), loesungsSeiten.end());
    return seiten;
}

// The 1-based page of the first key in the joined file; it has to follow the same padding as
// eineDatei. After 3 sheet pages that is 4, or 5 when printed double-sided.
int Seitenplan::loesungenAb() const {
    const std::size_t vorher = blattSeiten.size();
    return static_cast<int>(vorher + (satz.doppelseitig && vorher % 2 == 1 ? 1 : 0)) + 1;
}

std::string codeText(const Blatt& blatt) {
    return blatt.code.empty() ? std::string() : "Code " + blatt.code;
}

std::string varianteText(const Blatt& blatt) {
    return blatt.name.empty() ? std::string() : "Variante " + blatt.name + ", " + codeText(blatt);
}

std::string schwierigkeitText(const Blattsatz& satz) {
    return "Schwierigkeit: " + satz.schwierigkeit;
}

std::string loesungTitel(const Blatt& blatt) {
    return blatt.name.empty() ? std::string("Lösungen") : "Lösungen Variante " + blatt.name;
}

// A sheet on its own shows no code here; its code stands in the foot of the key page.
std::string loesungUnter(const Blattsatz& satz, const Blatt& blatt) {
    const std::string unter = "Rechenblatt, " + satz.schwierigkeit;
    return blatt.name.empty() ? unter : codeText(blatt) + ", " + unter;
}

// Tasks count from 0 inside the plan and from 1 on paper: task 0 with the value 42 becomes "1)
// 42".
std::string loesungEintrag(int aufgabe, std::int32_t wert) {
    return std::to_string(aufgabe + 1) + ") " + std::to_string(wert);
}

std::string seitenText(const Seite& seite) {
    return "Seite " + std::to_string(seite.nummer) + " von " + std::to_string(seite.von);
}

} // namespace rechnolo::tasks
