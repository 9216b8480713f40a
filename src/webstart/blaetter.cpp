// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Rechenblätter" on the teacher's page in the browser: for the teacher's choices, the print as
// the core plans it (tasks/blattsatz.h), handed to web/blaetter.js as JSON, which draws every page
// from it. rechnolo-blatt paints the same plan into its PDF, so the page and the file agree.
#include "tasks/blattsatz.h"
#include "tasks/wegzeile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#define RECHNOLO_EXPORT(name) __attribute__((export_name(#name)))

using namespace rechnolo::tasks;

namespace {

std::string ausgabe;

// The core's JSON string, as rechnolo-weg writes it.
void zeichenkette(std::string& out, std::string_view s) {
    out += jsonText(s);
}

// Millimetres as the shortest text that reads back to the same double, so that the page stands
// where the PDF's does.
void zahl(std::string& out, double d) {
    char text[32];
    for (int stellen = 1; stellen <= 17; ++stellen) {
        std::snprintf(text, sizeof text, "%.*g", stellen, d);
        if (std::strtod(text, nullptr) == d) break;
    }
    out += text;
}

void feld(std::string& out, const char* name) {
    if (out.back() != '{' && out.back() != '[') out += ',';
    zeichenkette(out, name);
    out += ':';
}

void mass(std::string& out) {
    using namespace blattmass;
    const std::pair<const char*, double> werte[] = {
        {"breite", breite},
        {"hoehe", hoehe},
        {"links", links},
        {"rechts", rechts},
        {"fussGrundlinie", fussGrundlinie},
        {"fussPunkt", fussPunkt},
        {"kopfGrundlinie", kopfGrundlinie},
        {"titelPunkt", titelPunkt},
        {"variantePunkt", variantePunkt},
        {"schwierigkeitGrundlinie", schwierigkeitGrundlinie},
        {"namensGrundlinie", namensGrundlinie},
        {"datumLinks", datumLinks},
        {"beschriftungPunkt", beschriftungPunkt},
        {"ersteAufgabe", ersteAufgabe},
        {"weitereAufgabe", weitereAufgabe},
        {"aufgabenAbstand", aufgabenAbstand},
        {"nummerRechts", nummerRechts},
        {"termLinks", termLinks},
        {"termRechts", termRechts},
        {"gleichLinks", gleichLinks},
        {"antwortLinks", antwortLinks},
        {"aufgabenPunkt", aufgabenPunkt},
        {"linienStaerke", linienStaerke},
        {"loesungKopfPunkt", loesungKopfPunkt},
        {"loesungUnterzeile", loesungUnterzeile},
        {"loesungUnterPunkt", loesungUnterPunkt},
        {"loesungSpaltenbreite", loesungSpaltenbreite},
        {"loesungPunkt", loesungPunkt},
        {"wegSpaltenbreite", wegSpaltenbreite},
        {"wegSpaltenLuecke", wegSpaltenLuecke},
        {"schrittEinzug", schrittEinzug},
        {"schrittPunkt", schrittPunkt},
        {"kopfZumSchritt", kopfZumSchritt},
        {"schrittAbstand", schrittAbstand},
    };
    out += '{';
    for (const auto& [name, wert] : werte) {
        feld(out, name);
        zahl(out, wert);
    }
    out += '}';
}

void seite(std::string& out, const Seite& s, const char* teil) {
    out += '{';
    feld(out, "teil");
    zeichenkette(out, teil);
    feld(out, "art");
    zeichenkette(out, s.art == Seite::Art::blatt       ? "blatt"
                      : s.art == Seite::Art::loesungen ? "loesungen"
                                                       : "leer");
    if (s.art != Seite::Art::leer) {
        feld(out, "fuss");
        zeichenkette(out, s.fussLinks);
        feld(out, "nummer");
        zeichenkette(out, seitenText(s));
    }
    if (s.art == Seite::Art::blatt) {
        feld(out, "blatt");
        out += std::to_string(s.blatt);
        feld(out, "erste");
        out += std::to_string(s.erste);
        feld(out, "ersteSeite");
        out += s.nummer == 1 ? "true" : "false";
        feld(out, "letzte");
        out += std::to_string(s.letzte);
    }
    if (s.art == Seite::Art::loesungen) {
        feld(out, "teile");
        out += '[';
        for (const Loesungsteil& t : s.teile) {
            if (out.back() != '[') out += ',';
            out += '{';
            feld(out, "blatt");
            out += std::to_string(t.blatt);
            feld(out, "oben");
            zahl(out, t.oben);
            // Each entry as [task, column, baseline].
            feld(out, "eintraege");
            out += '[';
            for (const Loesungseintrag& e : t.eintraege) {
                if (out.back() != '[') out += ',';
                out += '[' + std::to_string(e.aufgabe) + ',' + std::to_string(e.spalte) + ',';
                zahl(out, e.grundlinie);
                out += ']';
            }
            out += "]}";
        }
        out += ']';
    }
    out += '}';
}

std::string planText(const Blattwahl& wahl, bool eigeneLoesungen) {
    const Seitenplan plan = seitenplan(blattsatz(wahl));
    const Blattsatz& satz = plan.satz;
    std::string out = "{";
    feld(out, "satzcode");
    zeichenkette(out, satzcode(wahl));
    feld(out, "startwert");
    out += std::to_string(satz.startwert);
    feld(out, "schwierigkeit");
    zeichenkette(out, schwierigkeitText(satz));
    feld(out, "loesungsweg");
    out += satz.loesungsweg ? "true" : "false";
    feld(out, "eigeneLoesungen");
    out += eigeneLoesungen ? "true" : "false";
    // Where the keys begin: in the one print, or on the first page of their own.
    feld(out, "loesungenAb");
    out += std::to_string(eigeneLoesungen ? 1 : plan.loesungenAb());
    feld(out, "mass");
    mass(out);
    feld(out, "blaetter");
    out += '[';
    for (std::size_t b = 0; b < satz.blaetter.size(); ++b) {
        const Blatt& blatt = satz.blaetter[b];
        if (b > 0) out += ',';
        out += '{';
        feld(out, "name");
        zeichenkette(out, blatt.name);
        feld(out, "code");
        zeichenkette(out, blatt.code);
        feld(out, "variante");
        zeichenkette(out, varianteText(blatt));
        feld(out, "loesungTitel");
        zeichenkette(out, loesungTitel(blatt));
        feld(out, "loesungUnter");
        zeichenkette(out, loesungUnter(satz, blatt));
        feld(out, "ersteSeite");
        out += std::to_string(plan.ersteSeiten[b]);
        // Each task as [term, value, key entry, worked steps…].
        feld(out, "aufgaben");
        out += '[';
        for (std::size_t i = 0; i < blatt.aufgaben.size(); ++i) {
            if (i > 0) out += ',';
            out += '[';
            zeichenkette(out, blatt.aufgaben[i].text);
            out += ',' + std::to_string(blatt.aufgaben[i].value) + ',';
            zeichenkette(out, loesungEintrag(static_cast<int>(i), blatt.aufgaben[i].value));
            if (satz.loesungsweg)
                for (const std::string& schritt : plan.wege[b][i]) {
                    out += ',';
                    zeichenkette(out, schritt);
                }
            out += ']';
        }
        out += "]}";
    }
    out += ']';
    feld(out, "seiten");
    out += '[';
    // With the keys in a print of their own, no empty back stands between sheets and keys.
    if (eigeneLoesungen) {
        for (const Seite& s : plan.blattSeiten) {
            if (out.back() != '[') out += ',';
            seite(out, s, "blaetter");
        }
        for (const Seite& s : plan.loesungsSeiten) {
            if (out.back() != '[') out += ',';
            seite(out, s, "loesungen");
        }
    } else {
        const std::vector<Seite> alle = plan.eineDatei();
        const std::size_t ab = static_cast<std::size_t>(plan.loesungenAb() - 1);
        for (std::size_t p = 0; p < alle.size(); ++p) {
            if (out.back() != '[') out += ',';
            seite(out, alle[p], p < ab ? "blaetter" : "loesungen");
        }
    }
    out += "]}";
    return out;
}

} // namespace

extern "C" {

// The print for these choices as JSON (UTF-8, web/blaetter.js reads it); its length is
// blaetter_laenge's. `varianten` 0 is one sheet on its own; out of range, the nearest allowed.
RECHNOLO_EXPORT(blaetter_plan)
const char* blaetterPlan(int box, int aufgaben, std::uint32_t startwert, int varianten,
                         int loesungsweg, int doppelseitig, int eigeneLoesungen) {
    Blattwahl wahl;
    wahl.box = box < 0 || box > 4 ? 1 : box;
    wahl.aufgaben = aufgaben < 1 ? 1 : aufgaben > maxSheetTasks ? maxSheetTasks : aufgaben;
    wahl.startwert = startwert;
    wahl.varianten = varianten < 0 ? 0 : varianten > maxVariants ? maxVariants : varianten;
    wahl.loesungsweg = loesungsweg != 0;
    wahl.doppelseitig = doppelseitig != 0;
    ausgabe = planText(wahl, eigeneLoesungen != 0);
    return ausgabe.data();
}

RECHNOLO_EXPORT(blaetter_laenge) int blaetterLaenge() {
    return static_cast<int>(ausgabe.size());
}
}
