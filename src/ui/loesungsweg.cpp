// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution of a judged row: written down by fertigClick when the row is judged,
// opened by a click on the row's verdict, by F1 for the row judged last, or by itself after a
// wrong answer with --loesungsweg. It lies over the left part of the window and keeps clear of
// the open row and of everything right of the rows, so the pupil can read it and type on.
#include "app/state.h"
#include "tasks/loesungsweg.h"
#include "ui/form1.h"
#include "ui/readout.h"

#include <QRect>

#include <algorithm>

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
    return TFont{QStringLiteral("Arial"), size, fsBold, clWindowText};
}

// The answer as typed, one line of printable characters and not too long to show.
QString gezeigteAntwort(const QString& antwort) {
    QString zeile;
    for (const QChar c : antwort)
        zeile += c.isPrint() ? c : QChar(u' ');
    if (zeile.size() > laengsteAntwort) zeile = zeile.left(laengsteAntwort) + QChar(0x2026);
    return zeile;
}

// "Hier: -3 - (-3) ergibt 0, nicht -6." in words a reader says as they are meant.
QString gesprochenerSatz(const tasks::Abweichung& wo) {
    const QString richtig = spokenTerm(QString::number(wo.richtig));
    const QString hatte = spokenTerm(QString::number(wo.hatte));
    if (wo.rechnung.isEmpty())
        return QStringLiteral("Hier: Das Ergebnis ist %1, nicht %2.").arg(richtig, hatte);
    return QStringLiteral("Hier: %1 ergibt %2, nicht %3.")
        .arg(spokenTerm(wo.rechnung), richtig, hatte);
}

} // namespace

void TForm1::loesungswegAufschreiben(int zeile, const QString& antwort,
                                     const tasks::Rechnung& rechnung,
                                     const tasks::Diagnose& diagnose, const QStringList& dazu) {
    if (!loesungszeilen.contains(zeile)) return;
    const QString& term = rechnung.term();

    QStringList zeilen{loesungswegName(zeile)};
    QStringList saetze;
    if (!rechnung.error().isEmpty()) {
        zeilen << term << rechnung.error();
        saetze << term << rechnung.error();
    }
    // The step where the pupil's working left the worked solution; -1 for none.
    const int abweichung = diagnose.wo ? diagnose.wo->schritt : -1;
    int markiert = 0;
    const QStringList& schritte = rechnung.steps();
    for (int i = 0; i < schritte.size(); ++i) {
        // The first line is the term; each further line is equal to it.
        QString gezeigt = i == 0 ? schritte[i] : QStringLiteral("= ") + schritte[i];
        QString gesprochen = spokenTerm(schritte[i]);
        if (i > 0) gesprochen = QStringLiteral("gleich ") + gesprochen;
        if (i == abweichung) {
            // Marked in words too, not by the highlight alone.
            gezeigt = QStringLiteral("→ ") + gezeigt + QStringLiteral("   ← hier");
            gesprochen += QStringLiteral(", hier ist der Fehler passiert");
            markiert = static_cast<int>(zeilen.size());
        }
        zeilen << gezeigt;
        saetze << gesprochen;
    }
    if (!diagnose.richtig && rechnung.error().isEmpty()) {
        const QString gezeigt = gezeigteAntwort(antwort);
        zeilen << QStringLiteral("Deine Antwort: ") + gezeigt;
        saetze << QStringLiteral("Deine Antwort: ") + spokenTerm(gezeigt);
        zeilen << diagnose.hinweise;
        saetze << diagnose.hinweise;
        if (diagnose.wo) {
            zeilen << diagnose.wo->satz;
            saetze << gesprochenerSatz(*diagnose.wo);
        }
    }
    zeilen << dazu;
    saetze << dazu;
    loesungszeilen[zeile] = zeilen;
    loesungssaetze[zeile] = saetze;
    markierteZeile[zeile] = markiert;
    bewertung[zeile]->setAccessibleDescription(sentences(saetze));
    zuletztGewertet = zeile;
}

void TForm1::loesungswegZeigen(int zeile, bool ansagen) {
    if (!loesungszeilen.contains(zeile) || loesungszeilen[zeile].isEmpty()) return;
    loesungsfeld->setLines(loesungszeilen[zeile],
                           markierteZeile[zeile] > 0 ? markierteZeile[zeile] : -1);
    loesungsfeld->setAccessibleName(loesungswegName(zeile));
    loesungsfeld->setAccessibleDescription(sentences(loesungssaetze[zeile]));

    // The column left of "fertig", down the visible part of the window.
    const int links = 2 * abstand;
    const int breite = fertig->left() - abstand - links;
    const int oben = abstand;
    const int unten = viewport()->height() - abstand;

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
    const int unterDerZeile = bewertung[zeile]->top() + bewertung[zeile]->height() + abstand;

    // The largest font, down from the size of the window's captions, at which it fits.
    QRect platz;
    for (int groesse = groessteSchrift; platz.isNull(); --groesse) {
        loesungsfeld->setFont(loesungsschrift(groesse));
        const QSize noetig = loesungsfeld->sizeFor(breite);
        // Where it may start, tried in this order, and the limit it must end before.
        const struct {
            int anfang;
            int ende;
        } plaetze[] = {
            {std::max(oben, unterDerZeile), sperreOben},
            {std::max(oben, sperreUnten), unten},
            {std::max(oben, sperreOben - noetig.height()), sperreOben},
        };
        for (const auto& p : plaetze) {
            if (p.anfang + noetig.height() <= p.ende) {
                platz = QRect(QPoint(links, p.anfang), noetig);
                break;
            }
        }
        if (platz.isNull() && groesse == kleinsteSchrift) {
            // Nothing fits even so: the larger free part, cut at its end, still leaves the open
            // row and the buttons free.
            const bool darueber = sperreOben - oben >= unten - sperreUnten;
            const int anfang = darueber ? oben : sperreUnten;
            const int ende = darueber ? sperreOben : unten;
            platz = QRect(links, anfang, noetig.width(),
                          std::max(1, std::min(noetig.height(), ende - anfang)));
        }
    }
    loesungsfeld->setBounds(platz.left(), platz.top(), platz.width(), platz.height());
    loesungsfeld->Show();
    if (ansagen) announce(sentences(QStringList{loesungswegName(zeile)} + loesungssaetze[zeile]));
}

void TForm1::bewertungClick(int zeile) {
    loesungswegZeigen(zeile, true);
}

void TForm1::FormKeyDown(WORD& key, TShiftState shift) {
    if (key != VK_F1 || shift != 0 || zuletztGewertet == 0) return;
    loesungswegZeigen(zuletztGewertet, true);
    key = 0;
}

} // namespace rechnolo
