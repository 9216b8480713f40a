// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet on screen: rechnolo --blatt CODE, or F2 before the first answer, gives the rows
// the tasks of the printed sheet with that code, in its order, while the sheet's box stays
// ticked. When its last task is judged the window says how many were right, in a box like the
// worked solution's, and the rows go on with tasks of the ticked box as always. A row written
// under another box leaves the sheet for good.
#include "app/state.h"
#include "ui/form1.h"

#include <QLineEdit>

#include <algorithm>

namespace rechnolo {

using namespace vcl;

namespace {

// Below the counters, where nothing stands before the first answer is judged: the input, and
// later the sheet's result.
constexpr int feldLinks = 128;
constexpr int frageOben = 668;
constexpr int codeBreite = 230;
constexpr int fehlerOben = 712;
constexpr int fertigOben = 716;

const TColor dunkelrot = rgb(0x80, 0x00, 0x00);

TFont frageschrift() {
    return TFont{QStringLiteral("Arial"), 19, fsBold, clWindowText};
}

} // namespace

void TForm1::blattFelderAnlegen() {
    // Made after every other control, so that they take nothing from the others' order.
    blattFelder.frage = createControl<TLabel>(this);
    blattFelder.frage->setFont(frageschrift());
    // In the worked solution's colour, as notes that explain something are.
    blattFelder.frage->setColor(loesungsfeld->color());
    blattFelder.frage->setCaption(QStringLiteral("Code des Rechenblatts:"));
    blattFelder.frage->setLeft(feldLinks);
    blattFelder.frage->setTop(frageOben + 2);
    blattFelder.frage->Hide();
    blattFelder.code = createControl<TEdit>(this);
    blattFelder.code->setFont(frageschrift());
    blattFelder.code->setBounds(blattFelder.frage->left() + blattFelder.frage->width() + 10,
                                frageOben, codeBreite, 30);
    blattFelder.code->setAccessibleName(QStringLiteral("Code des Rechenblatts"));
    blattFelder.code->setTabOrder(13);
    blattFelder.code->Hide();
    blattFelder.fehler = createControl<TLabel>(this);
    blattFelder.fehler->setFont(TFont{QStringLiteral("Arial"), 12, fsBold, dunkelrot});
    blattFelder.fehler->setLeft(feldLinks);
    blattFelder.fehler->setTop(fehlerOben);
    blattFelder.fehler->Hide();
    blattFelder.fertigfeld = createControl<TOverlay>(this);
    // The same kind of box as the worked solution, in its colour and its largest font.
    blattFelder.fertigfeld->setColor(loesungsfeld->color());
    blattFelder.fertigfeld->setFont(TFont{QStringLiteral("Arial"), 19, fsBold, clWindowText});
    blattFelder.fertigfeld->Hide();
}

void TForm1::blattBeginnen(const tasks::SheetCode& code) {
    blatt = Blatt{};
    blatt.laeuft = true;
    blatt.box = code.box;
    blatt.aufgaben = tasks::drawVariant(code);
    // A row already open, not judged, gives way to the sheet's first task: back to before Start.
    if (zeilennr > 0) {
        for (int i = 1; i <= 10; ++i) {
            aufgabe[i]->setCaption(QString());
            aufgabe[i]->setAccessibleName(QString());
            aufgabe[i]->setAccessibleDescription(QString());
            aufgabe[i]->Hide();
            eingabe[i]->setText(QString());
            eingabe[i]->setAccessibleDescription(QString());
            eingabe[i]->Hide();
            gleich[i]->Hide();
            bewertung[i]->Hide();
        }
        zeilennr = 0;
    }
    // The code's box alone ticked, through the boxes' own handlers, as a pupil's clicks would.
    TCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    for (int b = 1; b <= 4; ++b)
        if (b != code.box && boxes[b - 1]->checked()) boxes[b - 1]->setChecked(false);
    if (code.box >= 1 && code.box <= 4) boxes[code.box - 1]->setChecked(true);
    fertig->Hide();
    weiter->Hide();
    Start->Show();
}

bool TForm1::blattLaeuft() const {
    return blatt.laeuft;
}

std::optional<tasks::Term> TForm1::blattAufgabe(int zeile) {
    if (!blatt.laeuft || zeile < 1 || zeile > 10) return std::nullopt;
    const std::array<bool, 4> ticked{CheckBox1->checked(), CheckBox2->checked(),
                                     CheckBox3->checked(), CheckBox4->checked()};
    if (ticked != tasks::boxesOf(blatt.box) ||
        blatt.gestellt >= static_cast<int>(blatt.aufgaben.size())) {
        blatt.laeuft = false;
        return std::nullopt;
    }
    blatt.offen[static_cast<std::size_t>(zeile)] = true;
    return blatt.aufgaben[static_cast<std::size_t>(blatt.gestellt++)];
}

QString TForm1::blattGewertet(int zeile, bool richtig) {
    blattFelder.fertigfeld->Hide();
    if (zeile < 1 || zeile > 10 || !blatt.offen[static_cast<std::size_t>(zeile)]) return {};
    blatt.offen[static_cast<std::size_t>(zeile)] = false;
    ++blatt.gewertet;
    if (richtig) ++blatt.richtig;
    if (blatt.gewertet < static_cast<int>(blatt.aufgaben.size())) return {};
    blatt.laeuft = false;
    return QStringLiteral("Blatt fertig: %1 von %2 richtig.")
        .arg(blatt.richtig)
        .arg(blatt.aufgaben.size());
}

void TForm1::blattFertigZeigen(const QString& satz) {
    TOverlay* feld = blattFelder.fertigfeld;
    feld->setLines({satz});
    feld->setAccessibleName(satz);
    const QSize noetig = feld->sizeFor(fertig->left() - feldLinks);
    // Inside the visible part of the window, should it be smaller than the form.
    const int oben = std::max(0, std::min(fertigOben, viewport()->height() - noetig.height() - 4));
    feld->setBounds(feldLinks, oben, noetig.width(), noetig.height());
    feld->Show();
}

bool TForm1::blattEingabeOffen() const {
    return blattFelder.code->visible();
}

bool TForm1::codeHatFokus() const {
    // The window's own focus child: a window that is not the active one has no focus widget
    // for the application, yet the keys typed into it still go to this field.
    return focusWidget() == blattFelder.code->lineEdit();
}

void TForm1::blattEingabeOeffnen() {
    blattFelder.fehler->setCaption(QString());
    blattFelder.fehler->Hide();
    blattFelder.code->setText(QString());
    blattFelder.frage->Show();
    blattFelder.code->Show();
    blattFelder.code->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void TForm1::blattEingabeSchliessen() {
    const bool hatteFokus = codeHatFokus();
    blattFelder.frage->Hide();
    blattFelder.code->Hide();
    blattFelder.fehler->Hide();
    if (!hatteFokus) return;
    // Back to where a pupil goes on: the open row's field, else the first visible button.
    if (eingabe.contains(zeilennr) && eingabe[zeilennr]->visible())
        eingabe[zeilennr]->lineEdit()->setFocus(Qt::OtherFocusReason);
    else if (Start->visible())
        Start->widget()->setFocus(Qt::OtherFocusReason);
    else
        Ende->widget()->setFocus(Qt::OtherFocusReason);
}

void TForm1::blattCodePruefen() {
    const tasks::CodeReading gelesen = tasks::readCode(blattFelder.code->text());
    if (!gelesen.code) {
        blattFelder.fehler->setCaption(gelesen.problem);
        blattFelder.fehler->Show();
        announce(gelesen.problem);
        return;
    }
    blattBeginnen(*gelesen.code);
    blattEingabeSchliessen();
    Start->widget()->setFocus(Qt::OtherFocusReason);
}

bool TForm1::blattTaste(WORD& key, TShiftState shift) {
    if (blattEingabeOffen()) {
        if (key == VK_ESCAPE) {
            blattEingabeSchliessen();
        } else if (key == VK_RETURN && codeHatFokus()) {
            blattCodePruefen();
        } else {
            return false;
        }
        key = 0;
        return true;
    }
    // A sheet begins only before the first answer is judged.
    if (key != VK_F1 + 1 || shift != 0 || anzahl != 0) return false;
    blattEingabeOeffnen();
    key = 0;
    return true;
}

} // namespace rechnolo
