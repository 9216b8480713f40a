// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ergebnisfeld.h"

#include "app/state.h"
#include "ui/form1.h"
#include "ui/readout.h"
#include "vcl/style.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>

#include <algorithm>

namespace rechnolo {

using namespace vcl;

namespace {

// Below the ring's bottom row (whose smileys reach down to 705) and the counters, from the
// counters' left edge: nothing else stands there, so the box may stay as long as the pupil likes.
constexpr int feldLinks = 128;
constexpr int feldOben = 708;
constexpr int rand = 6;
constexpr int knopfHoehe = 36;

TFont satzschrift() {
    return TFont{QStringLiteral("Arial"), 19, fsBold, clWindowText};
}

// Large, in the face of the counters, so that a pupil can copy it by eye too.
TFont codeschrift() {
    return TFont{QStringLiteral("Arial Black"), 30, 0, clWindowText};
}

TFont knopfschrift() {
    return TFont{QStringLiteral("Arial Black"), 17, 0, clWindowText};
}

TLabel* beschriftung(TForm1& form, const TFont& schrift) {
    auto* label = createControl<TLabel>(&form);
    label->setFont(schrift);
    label->setColor(notizfarbe);
    label->Hide();
    return label;
}

TButton* knopf(TForm1& form, const QString& text, const QString& beschreibung) {
    auto* button = createControl<TButton>(&form);
    button->setFont(knopfschrift());
    button->setCaption(text);
    button->setAccessibleDescription(beschreibung);
    const int breite = QFontMetrics(knopfschrift().toQFont()).horizontalAdvance(text) + 28;
    button->setBounds(0, 0, breite, knopfHoehe);
    button->Hide();
    return button;
}

// How far below a label's top its text's baseline lies.
int grundlinie(const TFont& schrift) {
    return baselineShift(schrift) + QFontMetrics(schrift.toQFont()).ascent();
}

} // namespace

Ergebnisfeld::Ergebnisfeld(TForm1& form) : form_(form) {
    // The box first, so that its texts, made after it, lie in front of it.
    felder_.feld = createControl<TPanel>(&form_);
    felder_.feld->setColor(notizfarbe);
    felder_.feld->Hide();
    felder_.satz = beschriftung(form_, satzschrift());
    felder_.titel = beschriftung(form_, satzschrift());
    felder_.titel->setCaption(QStringLiteral("Ergebniscode:"));
    felder_.code = beschriftung(form_, codeschrift());
    felder_.code->setAccessibleDescription(
        QStringLiteral("Ergebniscode für die Lehrkraft; Strg+C kopiert ihn"));
    felder_.kopieren =
        knopf(form_, QStringLiteral("Kopieren"),
              QStringLiteral("Kopiert den Ergebniscode in die Zwischenablage, wie Strg+C"));
    felder_.kopieren->OnClick = [this] { kopieren(); };
    felder_.schliessen = knopf(form_, QStringLiteral("Schließen"),
                               QStringLiteral("Schließt das Feld; F3 zeigt es wieder"));
    felder_.schliessen->OnClick = [this] { schliessen(); };
}

void Ergebnisfeld::halten(const QString& satz, const QString& code) {
    satz_ = satz;
    code_ = code;
    felder_.satz->setCaption(satz_);
    felder_.code->setCaption(code_);
    // Spelled group by group: read as one word, a code is guessed at, not spelled.
    felder_.code->setAccessibleName(spokenCode(code_));
    zeigen();
}

void Ergebnisfeld::leeren() {
    schliessen();
    satz_.clear();
    code_.clear();
}

void Ergebnisfeld::zeigen() {
    if (leer()) return;
    auslegen();
    const bool mitCode = !code_.isEmpty();
    felder_.feld->Show();
    felder_.satz->Show();
    felder_.titel->setVisible(mitCode);
    felder_.code->setVisible(mitCode);
    felder_.kopieren->setVisible(mitCode);
    felder_.schliessen->setVisible(mitCode);
}

void Ergebnisfeld::schliessen() {
    QWidget* fokus = form_.focusWidget();
    const bool hatteFokus = fokus && (fokus == felder_.kopieren->widget() ||
                                      fokus == felder_.schliessen->widget());
    felder_.kopieren->Hide();
    felder_.schliessen->Hide();
    felder_.code->Hide();
    felder_.titel->Hide();
    felder_.satz->Hide();
    felder_.feld->Hide();
    if (hatteFokus) weiterRechnen(form_);
}

void Ergebnisfeld::kopieren() {
    if (code_.isEmpty()) return;
    QGuiApplication::clipboard()->setText(code_, QClipboard::Clipboard);
    form_.announce(QStringLiteral("Ergebniscode kopiert: %1.").arg(spokenCode(code_)));
}

bool Ergebnisfeld::sichtbar() const {
    return felder_.feld->visible();
}

void Ergebnisfeld::auslegen() {
    const Felder& f = felder_;
    const bool mitCode = !code_.isEmpty();
    const int satzHoehe = lineHeight(satzschrift());
    const int codeHoehe = lineHeight(codeschrift());
    const int zeile2Hoehe = std::max(codeHoehe, knopfHoehe);
    const int hoehe = rand + satzHoehe + (mitCode ? 4 + zeile2Hoehe : 0) + rand;
    // Inside the part of the window that shows, should that be shorter than the board (a screen
    // too small even for the least scale, where the window scrolls).
    const int sichtbar = int(form_.viewport()->height() / form_.scale());
    const int oben = std::max(0, std::min(feldOben, sichtbar - hoehe - 4));
    const int links = feldLinks + rand + 1;

    f.satz->setLeft(links);
    f.satz->setTop(oben + rand);
    int rechts = f.satz->left() + f.satz->width();
    if (mitCode) {
        const int zeile2 = oben + rand + satzHoehe + 4;
        const int codeOben = zeile2 + (zeile2Hoehe - codeHoehe) / 2;
        f.code->setLeft(links + f.titel->width() + 12);
        f.code->setTop(codeOben);
        // "Ergebniscode:" on the code's baseline.
        f.titel->setLeft(links);
        f.titel->setTop(codeOben + grundlinie(codeschrift()) - grundlinie(satzschrift()));
        const int knopfOben = zeile2 + (zeile2Hoehe - knopfHoehe) / 2;
        f.kopieren->setLeft(f.code->left() + f.code->width() + 24);
        f.kopieren->setTop(knopfOben);
        f.schliessen->setLeft(f.kopieren->left() + f.kopieren->width() + 8);
        f.schliessen->setTop(knopfOben);
        rechts = std::max(rechts, f.schliessen->left() + f.schliessen->width());
    }
    f.feld->setBounds(feldLinks, oben, rechts + rand - feldLinks, hoehe);
}

void weiterRechnen(TForm1& form) {
    if (form.eingabe.contains(zeilennr) && form.eingabe[zeilennr]->visible())
        form.eingabe[zeilennr]->lineEdit()->setFocus(Qt::OtherFocusReason);
    else if (form.Start->visible())
        form.Start->widget()->setFocus(Qt::OtherFocusReason);
    else if (form.weiter->visible())
        form.weiter->widget()->setFocus(Qt::OtherFocusReason);
    else
        form.Ende->widget()->setFocus(Qt::OtherFocusReason);
}

} // namespace rechnolo
