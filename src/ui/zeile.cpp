// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1::zeile: writes a fresh task into the open row.
#include "state/state.h"
#include "tasks/terms.h"
#include "ui/form1.h"
#include "ui/readout.h"
#include "ui/rows.h"

namespace rechnolo {

using namespace vcl;

namespace {

// Face, size and style change; the colour stays the one the control took from the window.
TFont rowFont(const TControl* control, const std::string& face) {
    TFont font = control->font();
    font.name = face;
    font.size = 23;
    font.style = fsBold;
    return font;
}

} // namespace

void TForm1::zeile() {
    const int r = zeilennr;

    // The row's four controls. They keep the font colour they took from the window.
    aufgabe[r]->setLeft(60);
    aufgabe[r]->setTop(50 * r + 5);
    aufgabe[r]->setHeight(30);
    aufgabe[r]->setFont(rowFont(aufgabe[r], "ArialBlack"));
    aufgabe[r]->Show();

    gleich[r]->setLeft(450);
    gleich[r]->setTop(50 * r + 5);
    gleich[r]->setHeight(30);
    gleich[r]->setFont(rowFont(gleich[r], "Arial"));
    gleich[r]->setCaption("=");
    gleich[r]->Show();

    eingabe[r]->setLeft(470);
    eingabe[r]->setTop(50 * r + 2);
    eingabe[r]->setHeight(30);
    eingabe[r]->setWidth(60);
    eingabe[r]->setFont(rowFont(eingabe[r], "Arial"));
    eingabe[r]->Show();

    bewertung[r]->setLeft(540);
    bewertung[r]->setTop(50 * r + 5);
    bewertung[r]->setHeight(30);
    bewertung[r]->setFont(rowFont(bewertung[r], "Arial"));
    bewertung[r]->setColor(clBtnFace);
    bewertung[r]->Show();

    // The row's data, whole: a helper's task, else operands, template, term and value.
    Zeile neu;
    std::optional<tasks::Term> term;
    for (auto h = helfer.rbegin(); h != helfer.rend() && !term; ++h)
        term = (*h)->aufgabe(r, neu);
    if (!term) {
        const std::array<bool, 4> boxes = angekreuzt();
        tasks::PoolText zahltext;
        tasks::drawOperands(zahl, zahltext);
        const int vorlage = tasks::chooseTemplate(boxes[0], boxes[1], boxes[2], boxes[3]);
        term = tasks::makeTerm(vorlage, zahl, zahltext);
    }
    ergebnis = term->value;
    const std::string termText = term->text;
    neu.rechnung = tasks::Rechnung(term->text);
    neu.wert = neu.rechnung.value();
    zeilen[r] = std::move(neu);

    // The term on one line, small enough to end before "=".
    aufgabe[r]->setCaption(termText);
    shrinkToEndBefore(*aufgabe[r], termRightLimit);

    // A screen reader reads the task with its row, and with the answer field that belongs to it.
    aufgabe[r]->setAccessibleName(taskName(r, termText));
    const std::vector<std::string>& dazu = zeilen[r].aufgabeDazu;
    std::vector<std::string> beschreibung{spokenTerm(termText)};
    beschreibung.insert(beschreibung.end(), dazu.begin(), dazu.end());
    aufgabe[r]->setAccessibleDescription(dazu.empty() ? beschreibung.front()
                                                      : sentences(beschreibung));
    eingabe[r]->setAccessibleDescription(termText);
}

void shrinkToEndBefore(TLabel& label, int rightLimit) {
    TFont font = label.font();
    while (label.left() + label.width() > rightLimit && font.size > 1) {
        --font.size;
        label.setFont(font);
    }
}

} // namespace rechnolo
