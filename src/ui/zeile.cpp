// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1::zeile: writes a fresh task into the open row.
#include "app/state.h"
#include "tasks/gezielt.h"
#include "tasks/terms.h"
#include "ui/form1.h"
#include "ui/readout.h"
#include "ui/rows.h"

namespace rechnolo {

using namespace vcl;

namespace {

// Face, size and style change; the colour stays the one the control took from the window.
TFont rowFont(const TControl* control, const QString& face) {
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
    aufgabe[r]->setFont(rowFont(aufgabe[r], QStringLiteral("ArialBlack")));
    aufgabe[r]->Show();

    gleich[r]->setLeft(450);
    gleich[r]->setTop(50 * r + 5);
    gleich[r]->setHeight(30);
    gleich[r]->setFont(rowFont(gleich[r], QStringLiteral("Arial")));
    gleich[r]->setCaption(QStringLiteral("="));
    gleich[r]->Show();

    eingabe[r]->setLeft(470);
    eingabe[r]->setTop(50 * r + 2);
    eingabe[r]->setHeight(30);
    eingabe[r]->setWidth(60);
    eingabe[r]->setFont(rowFont(eingabe[r], QStringLiteral("Arial")));
    eingabe[r]->Show();

    bewertung[r]->setLeft(540);
    bewertung[r]->setTop(50 * r + 5);
    bewertung[r]->setHeight(30);
    bewertung[r]->setFont(rowFont(bewertung[r], QStringLiteral("Arial")));
    bewertung[r]->setColor(clBtnFace);
    bewertung[r]->Show();

    // Operands, template, term and value; a worksheet's next task while one runs.
    // With --gezielt a practice row takes a term on which the rule practised changes the value.
    tasks::Term term;
    uebungsregel[r].clear();
    if (const std::optional<tasks::Term> ausBlatt = blattAufgabe(r)) {
        term = *ausBlatt;
    } else {
        const tasks::Boxes boxes{CheckBox1->checked(), CheckBox2->checked(), CheckBox3->checked(),
                                 CheckBox4->checked()};
        const QString regel = gezielt.faellig(boxes);
        if (regel.isEmpty()) {
            tasks::PoolText zahltext;
            tasks::drawOperands(zahl, zahltext);
            const int vorlage = tasks::chooseTemplate(boxes[0], boxes[1], boxes[2], boxes[3]);
            term = tasks::makeTerm(vorlage, zahl, zahltext);
        } else if (tasks::uebungsaufgabe(boxes, regel, tasks::uebungsversuche, term)) {
            // When none comes within the draws, the last one drawn is a normal row.
            uebungsregel[r] = regel;
        }
        gezielt.geschrieben(!uebungsregel[r].isEmpty());
    }
    ergebnis = term.value;

    // The term on one line, small enough to end before "=".
    aufgabe[r]->setCaption(term.text);
    shrinkToEndBefore(*aufgabe[r], termRightLimit);

    // A screen reader reads the task with its row, and with the answer field that belongs to it.
    aufgabe[r]->setAccessibleName(taskName(r, term.text));
    aufgabe[r]->setAccessibleDescription(
        uebungsregel[r].isEmpty()
            ? spokenTerm(term.text)
            : sentences({spokenTerm(term.text), uebungsaufgabeSatz(uebungsregel[r])}));
    eingabe[r]->setAccessibleDescription(term.text);
}

void shrinkToEndBefore(TLabel& label, int rightLimit) {
    TFont font = label.font();
    while (label.left() + label.width() > rightLimit && font.size > 1) {
        --font.size;
        label.setFont(font);
    }
}

} // namespace rechnolo
