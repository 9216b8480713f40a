// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution of a judged row: written down by fertigClick when the row is judged,
// opened by a click on the row's verdict, by F1 for the row judged last, or by itself after a
// wrong answer with --loesungsweg. It lies over the left part of the window and keeps clear of
// the open row and of everything right of the rows, so the pupil can read it and type on.
#include "ui/loesungsweg.h"

#include "state/state.h"
#include "tasks/loesungsweg.h"
#include "tasks/zeichen.h"
#include "ui/form1.h"
#include "ui/readout.h"
#include "vcl/overlay.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rechnolo {

using namespace vcl;

namespace {

constexpr int groessteSchrift = 19;
constexpr int kleinsteSchrift = 8;
// Room kept free around the open row and inside the window's edges.
constexpr int abstand = 4;
// A typed answer is shown up to this many characters; a pasted page must not fill the window.
constexpr int laengsteAntwort = 40;

TFont loesungsschrift(int size) {
    return TFont{"Arial", size, fsBold, clWindowText};
}

// The answer as typed, one line of printable characters and not too long to show. Counted in
// UTF-16 units as it always was: a character beyond U+FFFF is two of them, each unprintable, so
// it shows as two blanks.
std::string gezeigteAntwort(const std::string& antwort) {
    std::u32string zeile;
    for (std::size_t at = 0; at < antwort.size();) {
        const char32_t c = tasks::zeichen::nextCodePoint(antwort, at);
        if (c > 0xFFFF)
            zeile += U"  ";
        else
            zeile += tasks::zeichen::isPrint(c) ? c : U' ';
    }
    if (zeile.size() > laengsteAntwort) zeile = zeile.substr(0, laengsteAntwort) + U'\u2026';
    return tasks::zeichen::encodeUtf8(zeile);
}

// "Hier: -3 - (-3) ergibt 0, nicht -6." in words a reader says as they are meant.
std::string gesprochenerSatz(const tasks::Abweichung& wo) {
    const std::string richtig = spokenTerm(std::to_string(wo.richtig));
    const std::string hatte = spokenTerm(std::to_string(wo.hatte));
    if (wo.rechnung.empty()) return "Hier: Das Ergebnis ist " + richtig + ", nicht " + hatte + ".";
    return "Hier: " + spokenTerm(wo.rechnung) + " ergibt " + richtig + ", nicht " + hatte + ".";
}

} // namespace

LoesungswegHelfer::LoesungswegHelfer(TForm1& form, bool nachFehler)
    : form_(form), nachFehler_(nachFehler) {
    // Made after the window's own controls, so that it takes nothing from their order; it
    // shows only when opened. Its keys are the form's: F1 wherever the focus is.
    feld_ = createControl<TOverlay>(&form_);
    feld_->setColor(notizfarbe);
    feld_->Hide();
    for (int i = 1; i <= 10; ++i)
        form_.bewertung[i]->OnClick = [this, i] { zeigen(i, true); };
}

void LoesungswegHelfer::gewertet(Wertung& wertung) {
    // The worked solution of an earlier row closes with the next judged answer.
    feld_->Hide();
    aufschreiben(wertung);
    // With --loesungsweg a wrong answer opens it, and the reader hears it with the verdict, in
    // one message.
    oeffnen_ = nachFehler_ && !wertung.richtig;
    if (oeffnen_) {
        wertung.ansage.push_back(loesungswegName(wertung.zeile));
        wertung.ansage.insert(wertung.ansage.end(), wertung.daten.loesungssaetze.begin(),
                              wertung.daten.loesungssaetze.end());
    }
}

void LoesungswegHelfer::weitergerueckt() {
    if (!oeffnen_) return;
    oeffnen_ = false;
    zeigen(zuletzt_, false);
}

void LoesungswegHelfer::rundeEndet() {
    feld_->Hide();
    zuletzt_ = 0;
}

bool LoesungswegHelfer::taste(WORD& key, TShiftState shift) {
    if (key != VK_F1 || shift != 0 || zuletzt_ == 0) return false;
    zeigen(zuletzt_, true);
    key = 0;
    return true;
}

// The worked solution as the row was judged, with what the helpers before this one add at its
// end (the field may be edited afterwards, so it is written down now).
void LoesungswegHelfer::aufschreiben(Wertung& wertung) {
    const int zeile = wertung.zeile;
    const tasks::Rechnung& rechnung = wertung.daten.rechnung;
    const tasks::Diagnose& diagnose = wertung.diagnose();
    const std::string& term = rechnung.term();
    const std::string& fehler = rechnung.error();

    std::vector<std::string> zeilen{loesungswegName(zeile)};
    std::vector<std::string> saetze;
    if (!fehler.empty()) {
        zeilen.insert(zeilen.end(), {term, fehler});
        saetze.insert(saetze.end(), {term, fehler});
    }
    // The step where the pupil's working left the worked solution; -1 for none.
    const int abweichung = diagnose.wo ? diagnose.wo->schritt : -1;
    int markiert = 0;
    const std::vector<std::string>& schritte = rechnung.steps();
    for (int i = 0; i < static_cast<int>(schritte.size()); ++i) {
        const std::string& schritt = schritte[static_cast<std::size_t>(i)];
        // The first line is the term; each further line is equal to it.
        std::string gezeigt = i == 0 ? schritt : "= " + schritt;
        std::string gesprochen = spokenTerm(schritt);
        if (i > 0) gesprochen = "gleich " + gesprochen;
        if (i == abweichung) {
            // Marked in words too, not by the highlight alone.
            gezeigt = "→ " + gezeigt + "   ← hier";
            gesprochen += ", hier ist der Fehler passiert";
            markiert = static_cast<int>(zeilen.size());
        }
        zeilen.push_back(std::move(gezeigt));
        saetze.push_back(std::move(gesprochen));
    }
    if (!diagnose.richtig && fehler.empty()) {
        const std::string gezeigt = gezeigteAntwort(wertung.antwort);
        zeilen.push_back("Deine Antwort: " + gezeigt);
        saetze.push_back("Deine Antwort: " + spokenTerm(gezeigt));
        for (const std::string& hinweis : diagnose.hinweise) {
            zeilen.push_back(hinweis);
            saetze.push_back(hinweis);
        }
        if (diagnose.wo) {
            zeilen.push_back(diagnose.wo->satz);
            saetze.push_back(gesprochenerSatz(*diagnose.wo));
        }
    }
    zeilen.insert(zeilen.end(), wertung.dazu.begin(), wertung.dazu.end());
    saetze.insert(saetze.end(), wertung.dazu.begin(), wertung.dazu.end());
    wertung.daten.loesungszeilen = zeilen;
    wertung.daten.loesungssaetze = saetze;
    wertung.daten.markiert = markiert;
    form_.bewertung[zeile]->setAccessibleDescription(sentences(saetze));
    zuletzt_ = zeile;
}

void LoesungswegHelfer::zeigen(int zeile, bool ansagen) {
    // Only rows judged in this round: the rows from the open one on hold an earlier round's.
    if (!form_.zeilen.contains(zeile) || zeile >= zeilennr) return;
    const Zeile& daten = form_.zeilen[zeile];
    if (daten.loesungszeilen.empty()) return;
    feld_->setLines(daten.loesungszeilen, daten.markiert > 0 ? daten.markiert : -1);
    feld_->setAccessibleName(loesungswegName(zeile));
    feld_->setAccessibleDescription(sentences(daten.loesungssaetze));

    const auto& aufgabe = form_.aufgabe;
    const auto& gleich = form_.gleich;
    const auto& eingabe = form_.eingabe;
    // The column left of "fertig", down the visible part of the window.
    const int links = 2 * abstand;
    const int breite = form_.fertig->left() - abstand - links;
    const int oben = abstand;
    const int unten = form_.shownClientSize().height - abstand;

    // The open row stays free: its term, its "=" and the field the pupil types into.
    int sperreOben = unten;
    int sperreUnten = unten;
    if (eingabe.contains(zeilennr) && eingabe[zeilennr]->visible()) {
        const int r = zeilennr;
        sperreOben = std::min({aufgabe[r]->top(), eingabe[r]->top(), gleich[r]->top()}) - abstand;
        sperreUnten = std::max({aufgabe[r]->top() + aufgabe[r]->height(),
                                eingabe[r]->top() + eingabe[r]->height(),
                                gleich[r]->top() + gleich[r]->height()}) +
                      abstand;
    }
    // Near the row it explains: under it where there is room, else over the open row.
    const int unterDerZeile = form_.bewertung[zeile]->top() + form_.bewertung[zeile]->height() + abstand;

    // The largest font, down from the size of the window's captions, at which it fits.
    TRect platz;
    const auto gefunden = [&platz] { return platz.width != 0 || platz.height != 0; };
    for (int groesse = groessteSchrift; !gefunden(); --groesse) {
        feld_->setFont(loesungsschrift(groesse));
        const TSize noetig = feld_->sizeFor(breite);
        // Where it may start, tried in this order, and the limit it must end before.
        const struct {
            int anfang;
            int ende;
        } plaetze[] = {
            {std::max(oben, unterDerZeile), sperreOben},
            {std::max(oben, sperreUnten), unten},
            {std::max(oben, sperreOben - noetig.height), sperreOben},
        };
        for (const auto& p : plaetze) {
            if (p.anfang + noetig.height <= p.ende) {
                platz = TRect{links, p.anfang, noetig.width, noetig.height};
                break;
            }
        }
        if (!gefunden() && groesse == kleinsteSchrift) {
            // Nothing fits even so: the larger free part, cut at its end, still leaves the open
            // row and the buttons free.
            const bool darueber = sperreOben - oben >= unten - sperreUnten;
            const int anfang = darueber ? oben : sperreUnten;
            const int ende = darueber ? sperreOben : unten;
            platz = TRect{links, anfang, noetig.width,
                          std::max(1, std::min(noetig.height, ende - anfang))};
        }
    }
    feld_->setBounds(platz.left, platz.top, platz.width, platz.height);
    feld_->Show();
    if (ansagen) {
        std::vector<std::string> ansage{loesungswegName(zeile)};
        ansage.insert(ansage.end(), daten.loesungssaetze.begin(), daten.loesungssaetze.end());
        form_.announce(sentences(ansage));
    }
}

} // namespace rechnolo
