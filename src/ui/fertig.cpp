// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1::fertigClick: judges the open row, keeps the counters and hands awards and losses
// to the ledger.
#include "app/state.h"
#include "check/answer.h"
#include "tasks/loesungsweg.h"
#include "rewards/points.h"
#include "runtime/runtime.h"
#include "ui/form1.h"
#include "ui/readout.h"

namespace rechnolo {

using namespace vcl;

void TForm1::fertigClick() {
    // "fertig" shows only while a row is open; a stray call must not reach past the rows.
    if (!eingabe.contains(zeilennr)) return;

    // An empty field judges nothing.
    const QString antwort = eingabe[zeilennr]->text();
    if (antwort.isEmpty()) return;

    // The worked solution of an earlier row closes with the next judged answer.
    loesungsfeld->Hide();
    const bool richtig = isRightAnswer(antwort, ergebnis);

    if (richtig) {
        // Right: "richtig" on red, and every third right answer in a row earns a smiley.
        bewertung[zeilennr]->setCaption(QStringLiteral("richtig"));
        bewertung[zeilennr]->setColor(clRed);
        bewertung[zeilennr]->setAccessibleName(verdictName(zeilennr, true, ergebnis));
        serie = serie + 1;
        if (serie % 3 == 0 && serie > 0) smailiezahl = smailiezahl + 1;
    } else {
        // Wrong: the right value on white, and one smiley less.
        bewertung[zeilennr]->setCaption(runtime::IntToStr(ergebnis));
        bewertung[zeilennr]->setColor(clWhite);
        bewertung[zeilennr]->setAccessibleName(verdictName(zeilennr, false, ergebnis));
        falsch = falsch + 1;
        serie = 0;
        if (smailiezahl > 0) smailiezahl = smailiezahl - 1;
    }

    // What this answer's ledger change is worth, and the flags for the next one.
    const LedgerChange change = !richtig                      ? LedgerChange::loss
                                : serie % 3 == 0 && serie > 0 ? LedgerChange::award
                                                              : LedgerChange::none;
    const PointsState points = afterAnswer(
        {leicht, schwerer, nochschwerer, punktwert}, change,
        {CheckBox1->checked(), CheckBox2->checked(), CheckBox3->checked(), CheckBox4->checked()});
    leicht = points.leicht;
    schwerer = points.schwerer;
    nochschwerer = points.nochschwerer;
    punktwert = points.punktwert;
    if (change == LedgerChange::loss) bilder();

    // What the mistake was, and the practice of it: a mistake seen before is counted, with
    // --gezielt it opens practice, and three right answers in a row on practice rows close it.
    const tasks::Rechnung rechnung(aufgabe[zeilennr]->caption());
    const tasks::Diagnose diagnose = rechnung.diagnose(antwort);
    const tasks::Gezielt::Nachricht uebung =
        gezielt.gewertet(!uebungsregel[zeilennr].isEmpty(), richtig, diagnose.fehler);
    QStringList uebungsSaetze;
    if (uebung.wieOft >= 2) uebungsSaetze << wieOftSatz(uebung.wieOft);
    if (!uebung.geoeffnet.isEmpty()) uebungsSaetze << uebungFolgtSatz(uebung.geoeffnet);
    if (!uebung.weiterGeuebt.isEmpty()) uebungsSaetze << uebungFolgtSatz(uebung.weiterGeuebt);
    if (!uebung.lehrer.isEmpty()) uebungsSaetze << lehrerSatz(uebung.lehrer);
    if (!uebung.sitztJetzt.isEmpty()) {
        uebungsSaetze << sitztSatz(uebung.sitztJetzt);
        bewertung[zeilennr]->setAccessibleName(
            sentences({bewertung[zeilennr]->accessibleName(), sitztSatz(uebung.sitztJetzt)}));
    }

    // The counters and their labels.
    anzahl = anzahl + 1;
    fehlerfrei->setCaption(runtime::IntToStr(serie));
    Label2->setCaption(runtime::IntToStr(anzahl));
    Label3->setCaption(runtime::IntToStr(anzahl - falsch));
    // The same for a screen reader, as sentences; the pupil hears the verdict and the counts
    // at once, wherever the focus is.
    fehlerfrei->setAccessibleName(streakSentence(serie));
    Label2->setAccessibleName(countSentence(anzahl, anzahl - falsch));
    Label3->setAccessibleName(countSentence(anzahl, anzahl - falsch));
    // The worked solution as it was judged, with what the practice has to say; with
    // --loesungsweg a wrong answer opens it, and the reader hears it with the verdict, in one
    // message.
    loesungswegAufschreiben(zeilennr, antwort, rechnung, diagnose, uebungsSaetze);
    QStringList ansage{bewertung[zeilennr]->accessibleName(), Label2->accessibleName(),
                       fehlerfrei->accessibleName()};
    const bool zeigen = loesungswegNachFehler && !richtig;
    if (zeigen) ansage << loesungswegName(zeilennr) << loesungssaetze[zeilennr];
    const QString blattSatz = blattGewertet(zeilennr, richtig);
    if (!blattSatz.isEmpty()) ansage << blattSatz;
    announce(sentences(ansage));

    // The award goes to the ledger after the labels are written.
    if (change == LedgerChange::award) bilder();

    // The next row, or "weiter" after the tenth.
    zeilennr = zeilennr + 1;
    if (zeilennr == 11) {
        fertig->Hide();
        weiter->Show();
    } else {
        zeile();
    }
    // Opened once the next row is written, so that it keeps clear of that row.
    if (zeigen) loesungswegZeigen(zuletztGewertet, false);
    if (!blattSatz.isEmpty()) blattFertigZeigen(blattSatz);
}

} // namespace rechnolo
