// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1::fertigClick: judges the open row, keeps the counters and hands awards and losses
// to the ledger.
#include "app/state.h"
#include "check/answer.h"
#include "ui/form1.h"
#include "ui/readout.h"
#include "vcl/runtime.h"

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
        if (serie % 3 == 0 && serie > 0) {
            smailiezahl = smailiezahl + 1;
            if (leicht) punktwert = 3;
            if (schwerer) punktwert = 4;
            if (nochschwerer) punktwert = 6;
            leicht = false;
            schwerer = false;
            nochschwerer = false;
        }
    } else {
        // Wrong: the right value on white, and one smiley less.
        bewertung[zeilennr]->setCaption(IntToStr(ergebnis));
        bewertung[zeilennr]->setColor(clWhite);
        bewertung[zeilennr]->setAccessibleName(verdictName(zeilennr, false, ergebnis));
        falsch = falsch + 1;
        serie = 0;
        if (smailiezahl > 0) smailiezahl = smailiezahl - 1;
        if (leicht) punktwert = -3;
        if (schwerer) punktwert = -4;
        if (nochschwerer) punktwert = -6;
        // With no flag set the value of the last ledger change stays, and the fill switch
        // leaves a gain of 6 there; the ledger must still see a loss, or it books 6 points for
        // the smiley just taken away.
        if (punktwert > 0) punktwert = -punktwert;
        leicht = false;
        schwerer = false;
        nochschwerer = false;
        bilder();
    }

    // The counters and their labels.
    anzahl = anzahl + 1;
    fehlerfrei->setCaption(IntToStr(serie));
    Label2->setCaption(IntToStr(anzahl));
    Label3->setCaption(IntToStr(anzahl - falsch));
    // The same for a screen reader, as sentences; the pupil hears the verdict and the counts
    // at once, wherever the focus is.
    fehlerfrei->setAccessibleName(streakSentence(serie));
    Label2->setAccessibleName(countSentence(anzahl, anzahl - falsch));
    Label3->setAccessibleName(countSentence(anzahl, anzahl - falsch));
    // The worked solution as it was judged; with --loesungsweg a wrong answer opens it, and
    // the reader hears it with the verdict, in one message.
    loesungswegAufschreiben(zeilennr, antwort);
    QStringList ansage{bewertung[zeilennr]->accessibleName(), Label2->accessibleName(),
                       fehlerfrei->accessibleName()};
    const bool zeigen = loesungswegNachFehler && !richtig;
    if (zeigen) ansage << loesungswegName(zeilennr) << loesungssaetze[zeilennr];
    announce(sentences(ansage));

    // The award goes to the ledger after the labels are written.
    if (serie % 3 == 0 && serie > 0) bilder();

    // What the next ledger change is worth: the easiest difficulty since the last change.
    if (CheckBox1->checked()) {
        leicht = true;
        schwerer = false;
        nochschwerer = false;
    }
    if (CheckBox2->checked()) {
        if (!leicht) schwerer = true;
        nochschwerer = false;
    }
    if (CheckBox3->checked()) {
        if (!leicht && !schwerer) nochschwerer = true;
    }
    if (CheckBox4->checked()) {
        leicht = true;
        schwerer = false;
        nochschwerer = false;
    }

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
}

} // namespace rechnolo
