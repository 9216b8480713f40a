// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/uebung.h"

#include "ui/form1.h"
#include "ui/readout.h"

namespace rechnolo {

UebungHelfer::UebungHelfer(TForm1& form, bool an) : form_(form), gezielt_(an) {}

std::optional<tasks::Term> UebungHelfer::aufgabe(int, Zeile& neu) {
    const QString regel = gezielt_.faellig(form_.angekreuzt());
    if (regel.isEmpty()) {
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
        neu.aufgabeDazu << uebungsaufgabeSatz(regel);
    }
    gezielt_.geschrieben(geuebt);
    return term;
}

void UebungHelfer::gewertet(Wertung& wertung) {
    // A mistake seen before is counted; with --gezielt it opens practice, and three right
    // answers in a row on practice rows close it.
    const tasks::Gezielt::Nachricht nachricht = gezielt_.gewertet(
        !wertung.daten.uebungsregel.isEmpty(), wertung.richtig, wertung.diagnose().fehler);
    if (nachricht.wieOft >= 2) wertung.dazu << wieOftSatz(nachricht.wieOft);
    if (!nachricht.geoeffnet.isEmpty()) wertung.dazu << uebungFolgtSatz(nachricht.geoeffnet);
    if (!nachricht.weiterGeuebt.isEmpty())
        wertung.dazu << uebungFolgtSatz(nachricht.weiterGeuebt);
    if (!nachricht.lehrer.isEmpty()) wertung.dazu << lehrerSatz(nachricht.lehrer);
    if (!nachricht.sitztJetzt.isEmpty()) {
        wertung.dazu << sitztSatz(nachricht.sitztJetzt);
        vcl::TLabel& bewertung = *form_.bewertung[wertung.zeile];
        bewertung.setAccessibleName(
            sentences({bewertung.accessibleName(), sitztSatz(nachricht.sitztJetzt)}));
    }
}

} // namespace rechnolo
