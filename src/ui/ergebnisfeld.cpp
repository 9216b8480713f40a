// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ergebnisfeld.h"

#include "state/state.h"
#include "ui/form1.h"
#include "ui/readout.h"
#include "vcl/clipbrd.h"

#include <algorithm>
#include <string_view>

namespace rechnolo {

using namespace vcl;

namespace {

// Below the ring's bottom row (whose smileys reach down to 705) and the counters, from the
// counters' left edge: nothing else stands there, so the box may stay as long as the pupil likes.
constexpr int feldLinks = 128;
constexpr int feldOben = 708;
// A long code's box grows upwards, over the counters if it must, never over the rows (the tenth
// ends at 532).
constexpr int hoechstensBis = 540;
constexpr int feldRechts = 1125;
constexpr int rand = 6;
constexpr int knopfHoehe = 36;
// Between the code's lines, also so that they stay apart when the board is shown scaled, where
// type is set at whole sizes.
constexpr int zeilenabstand = 4;
// Sizes the code is set in, the largest that fits: a long sheet's code takes a smaller one.
constexpr int codegroessen[] = {30, 23, 17, 13};

TFont satzschrift() {
    return TFont{"Arial", 19, fsBold, clWindowText};
}

// Large, in the face of the counters, so that a pupil can copy it by eye too.
TFont codeschrift(int groesse) {
    return TFont{"Arial Black", groesse, 0, clWindowText};
}

TFont knopfschrift() {
    return TFont{"Arial Black", 17, 0, clWindowText};
}

TLabel* beschriftung(TForm1& form, const TFont& schrift) {
    auto* label = createControl<TLabel>(&form);
    label->setFont(schrift);
    label->setColor(notizfarbe);
    label->Hide();
    return label;
}

TButton* knopf(TForm1& form, const std::string& text, const std::string& beschreibung) {
    auto* button = createControl<TButton>(&form);
    button->setFont(knopfschrift());
    button->setCaption(text);
    button->setAccessibleDescription(beschreibung);
    // As wide as its text once the box is first laid out (knopfbreite): measuring a face costs
    // the start of every program, and most never show the box.
    button->setBounds(0, 0, 0, knopfHoehe);
    button->Hide();
    return button;
}

void knopfbreite(TButton* button) {
    if (button->width() > 0) return;
    button->setWidth(textWidth(knopfschrift(), button->caption()) + 28);
}

// How far below a label's top its text's baseline lies.
int grundlinie(const TFont& schrift) {
    return baseline(schrift);
}

} // namespace

Ergebnisfeld::Ergebnisfeld(TForm1& form) : form_(form) {
    // The box first, so that its texts, made after it, lie in front of it.
    felder_.feld = createControl<TPanel>(&form_);
    felder_.feld->setColor(notizfarbe);
    felder_.feld->setAccessibleName("Rechenblatt");
    felder_.feld->Hide();
    felder_.satz = beschriftung(form_, satzschrift());
    felder_.titel = beschriftung(form_, satzschrift());
    felder_.titel->setCaption("Ergebniscode:");
    felder_.kopieren =
        knopf(form_, "Kopieren", "Kopiert den Ergebniscode in die Zwischenablage, wie Strg+C");
    felder_.kopieren->OnClick = [this] { kopieren(); };
    felder_.schliessen = knopf(form_, "Schließen", "Schließt das Feld; F3 zeigt es wieder");
    felder_.schliessen->OnClick = [this] { schliessen(); };
}

void Ergebnisfeld::halten(const std::string& satz, const std::string& code) {
    satz_ = satz;
    code_ = code;
    felder_.satz->setCaption(satz_);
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
    const bool mitCode = !code_.empty();
    felder_.feld->Show();
    felder_.satz->Show();
    felder_.titel->setVisible(mitCode);
    for (TLabel* zeile : felder_.codezeilen)
        zeile->setVisible(mitCode && !zeile->caption().empty());
    felder_.kopieren->setVisible(mitCode);
    felder_.schliessen->setVisible(mitCode);
}

void Ergebnisfeld::schliessen() {
    const TControl* fokus = form_.ActiveControl();
    const bool hatteFokus = fokus && (fokus == felder_.kopieren || fokus == felder_.schliessen);
    felder_.kopieren->Hide();
    felder_.schliessen->Hide();
    for (TLabel* zeile : felder_.codezeilen)
        zeile->Hide();
    felder_.titel->Hide();
    felder_.satz->Hide();
    felder_.feld->Hide();
    if (hatteFokus) weiterRechnen(form_);
}

void Ergebnisfeld::kopieren() {
    if (code_.empty()) return;
    setClipboardText(code_);
    form_.announce("Ergebniscode kopiert: " + spokenCode(code_) + ".");
}

bool Ergebnisfeld::sichtbar() const {
    return felder_.feld->visible();
}

std::vector<std::string> Ergebnisfeld::zeilen(int jeZeile) const {
    // The groups; doubled or outer dashes make none.
    std::vector<std::string_view> gruppen;
    std::string_view rest = code_;
    while (!rest.empty()) {
        const std::size_t ende = std::min(rest.find('-'), rest.size());
        if (ende > 0) gruppen.push_back(rest.substr(0, ende));
        rest.remove_prefix(ende == rest.size() ? ende : ende + 1);
    }
    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < gruppen.size(); i += static_cast<std::size_t>(jeZeile)) {
        std::string zeile;
        for (std::size_t g = i; g < std::min(gruppen.size(), i + jeZeile); ++g) {
            if (g > i) zeile += '-';
            zeile += gruppen[g];
        }
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

void Ergebnisfeld::auslegen() {
    Felder& f = felder_;
    // The part of the window that shows, should that be smaller than the board (a screen too
    // small even for the least scale, where the window scrolls). While the window does not
    // show, the whole board counts.
    const bool gezeigt = form_.visible();
    const int sichtbarHoch = gezeigt ? form_.shownClientSize().height : form_.clientHeight();
    const int sichtbarBreit = gezeigt ? form_.shownClientSize().width : form_.clientWidth();
    const int rechtsBis = std::min(feldRechts, sichtbarBreit - 8);
    const int untenBis = sichtbarHoch - 4;
    const int links = feldLinks + rand + 1;
    const int satzHoehe = lineHeight(satzschrift());
    knopfbreite(f.kopieren);
    knopfbreite(f.schliessen);
    const int knoepfe = f.kopieren->width() + 8 + f.schliessen->width();
    const int codeLinks = links + f.titel->width() + 12;

    // The code's lines: the largest size at which the box stays below the rows, with as many
    // groups a line as fit beside the buttons.
    std::vector<std::string> codezeilen;
    TFont schrift = codeschrift(codegroessen[0]);
    int zeile2Hoehe = 0;
    if (!code_.empty()) {
        for (const int groesse : codegroessen) {
            schrift = codeschrift(groesse);
            const int platz = rechtsBis - rand - knoepfe - 24 - codeLinks;
            int jeZeile = int(std::count(code_.begin(), code_.end(), '-')) + 1;
            for (; jeZeile > 1; --jeZeile) {
                int breiteste = 0;
                for (const std::string& zeile : zeilen(jeZeile))
                    breiteste = std::max(breiteste, textWidth(schrift, zeile));
                if (breiteste <= platz) break;
            }
            codezeilen = zeilen(jeZeile);
            zeile2Hoehe = std::max(int(codezeilen.size()) * (lineHeight(schrift) + zeilenabstand) -
                                       zeilenabstand,
                                   knopfHoehe);
            if (untenBis - (rand + satzHoehe + 4 + zeile2Hoehe + rand) >= hoechstensBis) break;
        }
    }
    const int hoehe = rand + satzHoehe + (code_.empty() ? 0 : 4 + zeile2Hoehe) + rand;
    const int oben = std::max(0, std::min(feldOben, untenBis - hoehe));

    f.satz->setLeft(links);
    f.satz->setTop(oben + rand);
    int rechts = f.satz->left() + f.satz->width();
    while (f.codezeilen.size() < codezeilen.size()) {
        f.codezeilen.push_back(beschriftung(form_, schrift));
        f.codezeilen.back()->setAccessibleDescription(
            "Ergebniscode für die Lehrkraft; Strg+C kopiert ihn");
    }
    const int zeile2 = oben + rand + satzHoehe + 4;
    const int codeHoehe = lineHeight(schrift);
    const int codeOben = codezeilen.size() > 1 ? zeile2 : zeile2 + (zeile2Hoehe - codeHoehe) / 2;
    int codeRechts = codeLinks;
    for (std::size_t i = 0; i < f.codezeilen.size(); ++i) {
        TLabel* zeile = f.codezeilen[i];
        const bool inGebrauch = i < codezeilen.size();
        zeile->setFont(schrift);
        zeile->setCaption(inGebrauch ? codezeilen[i] : std::string());
        // Spelled group by group: read as one word, a code is guessed at, not spelled.
        zeile->setAccessibleName(inGebrauch ? spokenCode(zeile->caption()) : std::string());
        zeile->setLeft(codeLinks);
        zeile->setTop(codeOben + int(i) * (codeHoehe + zeilenabstand));
        if (inGebrauch) codeRechts = std::max(codeRechts, zeile->left() + zeile->width());
    }
    if (!code_.empty()) {
        // "Ergebniscode:" on the first line's baseline, the buttons beside that line.
        f.titel->setLeft(links);
        f.titel->setTop(codeOben + grundlinie(schrift) - grundlinie(satzschrift()));
        const int knopfOben = codeOben + (codeHoehe - knopfHoehe) / 2;
        f.kopieren->setLeft(codeRechts + 24);
        f.kopieren->setTop(std::max(zeile2, knopfOben));
        f.schliessen->setLeft(f.kopieren->left() + f.kopieren->width() + 8);
        f.schliessen->setTop(f.kopieren->top());
        rechts = std::max(rechts, f.schliessen->left() + f.schliessen->width());
    }
    f.feld->setBounds(feldLinks, oben, rechts + rand - feldLinks, hoehe);
}

void weiterRechnen(TForm1& form) {
    if (form.eingabe.contains(zeilennr) && form.eingabe[zeilennr]->visible())
        form.eingabe[zeilennr]->SetFocus();
    else if (form.Start->visible())
        form.Start->SetFocus();
    else if (form.weiter->visible())
        form.weiter->SetFocus();
    else
        form.Ende->SetFocus();
}

} // namespace rechnolo
