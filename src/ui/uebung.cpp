// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/uebung.h"

#include "ui/form1.h"
#include "ui/readout.h"

namespace rechnolo {

UebungHelfer::UebungHelfer(TForm1& form, bool an) : form_(form), gezielt_(an) {}

std::optional<tasks::Term> UebungHelfer::aufgabe(int, Zeile& neu) {
    const std::string regel = gezielt_.faellig(form_.angekreuzt());
    if (regel.empty()) {
        gezielt_.geschrieben(false);
        return std::nullopt;
    }
    // When no task on which the rule fails comes within the draws, the last one drawn is a
    // normal row.
    tasks::Term term;
    const bool geuebt =
        tasks::uebungsaufgabe(form_.angekreuzt(), regel, tasks::uebungsversuche, term)
            .has_value();
    if (geuebt) {
        neu.uebungsregel = regel;
        neu.aufgabeDazu.push_back(uebungsaufgabeSatz(neu.uebungsregel));
    }
    gezielt_.geschrieben(geuebt);
    return term;
}

void UebungHelfer::gewertet(Wertung& wertung) {
    // A mistake seen before comes first in the diagnosis and is counted; with --gezielt it opens
    // practice, and three right answers in a row on practice rows close it.
    wertung.frueher = gezielt_.frueher();
    const tasks::Gezielt::Nachricht nachricht = gezielt_.gewertet(
        !wertung.daten.uebungsregel.empty(), wertung.richtig, wertung.diagnose().fehler);
    if (nachricht.wieOft >= 2) wertung.dazu.push_back(wieOftSatz(nachricht.wieOft));
    if (!nachricht.geoeffnet.empty()) wertung.dazu.push_back(uebungFolgtSatz(nachricht.geoeffnet));
    if (!nachricht.weiterGeuebt.empty())
        wertung.dazu.push_back(uebungFolgtSatz(nachricht.weiterGeuebt));
    if (!nachricht.lehrer.empty()) wertung.dazu.push_back(lehrerSatz(nachricht.lehrer));
    if (!nachricht.sitztJetzt.empty()) {
        wertung.dazu.push_back(sitztSatz(nachricht.sitztJetzt));
        vcl::TLabel& bewertung = *form_.bewertung[wertung.zeile];
        bewertung.setAccessibleName(
            sentences({bewertung.accessibleName(), sitztSatz(nachricht.sitztJetzt)}));
    }
}

} // namespace rechnolo
