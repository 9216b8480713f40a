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
#include "ui/form1.h"
#include "ui/readout.h"
#include "vcl/overlay.h"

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
    if (wo.rechnung.empty())
        return QStringLiteral("Hier: Das Ergebnis ist %1, nicht %2.").arg(richtig, hatte);
    return QStringLiteral("Hier: %1 ergibt %2, nicht %3.")
        .arg(spokenTerm(QString::fromStdString(wo.rechnung)), richtig, hatte);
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
    if (oeffnen_)
        wertung.ansage << loesungswegName(wertung.zeile) << wertung.daten.loesungssaetze;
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
    const QString term = QString::fromStdString(rechnung.term());
    const QString fehler = QString::fromStdString(rechnung.error());

    QStringList zeilen{loesungswegName(zeile)};
    QStringList saetze;
    if (!fehler.isEmpty()) {
        zeilen << term << fehler;
        saetze << term << fehler;
    }
    // The step where the pupil's working left the worked solution; -1 for none.
    const int abweichung = diagnose.wo ? diagnose.wo->schritt : -1;
    int markiert = 0;
    QStringList schritte;
    for (const std::string& schritt : rechnung.steps())
        schritte << QString::fromStdString(schritt);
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
    if (!diagnose.richtig && fehler.isEmpty()) {
        const QString gezeigt = gezeigteAntwort(wertung.antwort);
        zeilen << QStringLiteral("Deine Antwort: ") + gezeigt;
        saetze << QStringLiteral("Deine Antwort: ") + spokenTerm(gezeigt);
        for (const std::string& hinweis : diagnose.hinweise) {
            zeilen << QString::fromStdString(hinweis);
            saetze << QString::fromStdString(hinweis);
        }
        if (diagnose.wo) {
            zeilen << QString::fromStdString(diagnose.wo->satz);
            saetze << gesprochenerSatz(*diagnose.wo);
        }
    }
    zeilen << wertung.dazu;
    saetze << wertung.dazu;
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
    if (daten.loesungszeilen.isEmpty()) return;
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
    const int unten = form_.viewport()->height() - abstand;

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
    QRect platz;
    for (int groesse = groessteSchrift; platz.isNull(); --groesse) {
        feld_->setFont(loesungsschrift(groesse));
        const QSize noetig = feld_->sizeFor(breite);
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
    feld_->setBounds(platz.left(), platz.top(), platz.width(), platz.height());
    feld_->Show();
    if (ansagen)
        form_.announce(sentences(QStringList{loesungswegName(zeile)} + daten.loesungssaetze));
}

} // namespace rechnolo
