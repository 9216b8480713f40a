// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1::fertigClick: judges the open row, keeps the counters and hands awards and losses
// to the ledger.
#include "check/answer.h"
#include "rewards/points.h"
#include "runtime/runtime.h"
#include "state/state.h"
#include "ui/form1.h"
#include "ui/readout.h"

namespace rechnolo {

using namespace vcl;

namespace {

// A number as a label shows it.
std::string alsText(int value) {
    return runtime::IntToStr(value);
}

} // namespace

void TForm1::fertigClick() {
    // "fertig" shows only while a row is open; a stray call must not reach past the rows.
    if (!eingabe.contains(zeilennr)) return;

    // An empty field judges nothing.
    const std::string antwort = eingabe[zeilennr]->text();
    if (antwort.empty()) return;

    const bool richtig = isRightAnswer(antwort, ergebnis);

    if (richtig) {
        // Right: "richtig" on red, and every third right answer in a row earns a smiley.
        bewertung[zeilennr]->setCaption("richtig");
        bewertung[zeilennr]->setColor(clRed);
        bewertung[zeilennr]->setAccessibleName(verdictName(zeilennr, true, ergebnis));
        serie = serie + 1;
        if (serie % 3 == 0 && serie > 0) smailiezahl = smailiezahl + 1;
    } else {
        // Wrong: the right value on white, and one smiley less.
        bewertung[zeilennr]->setCaption(alsText(ergebnis));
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

    // The counters and their labels.
    anzahl = anzahl + 1;
    fehlerfrei->setCaption(alsText(serie));
    Label2->setCaption(alsText(anzahl));
    Label3->setCaption(alsText(anzahl - falsch));
    // The same for a screen reader, as sentences; the pupil hears the verdict and the counts
    // at once, wherever the focus is.
    fehlerfrei->setAccessibleName(streakSentence(serie));
    Label2->setAccessibleName(countSentence(anzahl, anzahl - falsch));
    Label3->setAccessibleName(countSentence(anzahl, anzahl - falsch));
    // The helpers have their say; the reader hears the verdict, the counts and what they add
    // at once, in one message.
    Wertung wertung(zeilennr, antwort, richtig, zeilen[zeilennr]);
    for (const auto& h : helfer)
        h->gewertet(wertung);
    std::vector<std::string> ansage{bewertung[zeilennr]->accessibleName(), Label2->accessibleName(),
                                    fehlerfrei->accessibleName()};
    ansage.insert(ansage.end(), wertung.ansage.begin(), wertung.ansage.end());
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
    for (const auto& h : helfer)
        h->weitergerueckt();
}

} // namespace rechnolo
