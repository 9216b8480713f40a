// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet on screen: rechnolo --blatt CODE, or F2 before the first answer, gives the rows
// the tasks of the printed sheet with that code, in its order, while the sheet's box stays
// ticked. When its last task is judged the window says how many were right, in a box like the
// worked solution's, and the rows go on with tasks of the ticked box as always. A row written
// under another box leaves the sheet for good.
#include "ui/blatt.h"

#include "app/state.h"
#include "ui/form1.h"
#include "vcl/overlay.h"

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

BlattHelfer::BlattHelfer(TForm1& form, const std::optional<tasks::SheetCode>& code)
    : form_(form) {
    // Made after the window's own controls, so that they take nothing from their order.
    felder_.frage = createControl<TLabel>(&form_);
    felder_.frage->setFont(frageschrift());
    // In the worked solution's colour, as notes that explain something are.
    felder_.frage->setColor(notizfarbe);
    felder_.frage->setCaption(QStringLiteral("Code des Rechenblatts:"));
    felder_.frage->setLeft(feldLinks);
    felder_.frage->setTop(frageOben + 2);
    felder_.frage->Hide();
    felder_.code = createControl<TEdit>(&form_);
    felder_.code->setFont(frageschrift());
    felder_.code->setBounds(felder_.frage->left() + felder_.frage->width() + 10,
                                frageOben, codeBreite, 30);
    felder_.code->setAccessibleName(QStringLiteral("Code des Rechenblatts"));
    felder_.code->setTabOrder(13);
    felder_.code->Hide();
    felder_.fehler = createControl<TLabel>(&form_);
    felder_.fehler->setFont(TFont{QStringLiteral("Arial"), 12, fsBold, dunkelrot});
    felder_.fehler->setLeft(feldLinks);
    felder_.fehler->setTop(fehlerOben);
    felder_.fehler->Hide();
    felder_.fertigfeld = createControl<TOverlay>(&form_);
    // The same kind of box as the worked solution, in its colour and its largest font.
    felder_.fertigfeld->setColor(notizfarbe);
    felder_.fertigfeld->setFont(TFont{QStringLiteral("Arial"), 19, fsBold, clWindowText});
    felder_.fertigfeld->Hide();
    if (code) beginnen(*code);
}

void BlattHelfer::beginnen(const tasks::SheetCode& code) {
    laeuft_ = true;
    box_ = code.box;
    aufgaben_ = tasks::drawVariant(code);
    gestellt_ = gewertet_ = richtig_ = 0;
    offen_ = {};
    auto& aufgabe = form_.aufgabe;
    auto& eingabe = form_.eingabe;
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
            form_.gleich[i]->Hide();
            form_.bewertung[i]->Hide();
        }
        zeilennr = 0;
    }
    // The code's box alone ticked, through the boxes' own handlers, as a pupil's clicks would.
    TCheckBox* const boxes[] = {form_.CheckBox1, form_.CheckBox2, form_.CheckBox3,
                                form_.CheckBox4};
    for (int b = 1; b <= 4; ++b)
        if (b != code.box && boxes[b - 1]->checked()) boxes[b - 1]->setChecked(false);
    if (code.box >= 1 && code.box <= 4) boxes[code.box - 1]->setChecked(true);
    form_.fertig->Hide();
    form_.weiter->Hide();
    form_.Start->Show();
}

bool BlattHelfer::offen(int zeile) const {
    return zeile >= 1 && zeile <= 10 && offen_[static_cast<std::size_t>(zeile)];
}

std::optional<tasks::Term> BlattHelfer::aufgabe(int zeile, Zeile&) {
    if (!laeuft_ || zeile < 1 || zeile > 10) return std::nullopt;
    if (form_.angekreuzt() != tasks::boxesOf(box_) ||
        gestellt_ >= static_cast<int>(aufgaben_.size())) {
        laeuft_ = false;
        return std::nullopt;
    }
    offen_[static_cast<std::size_t>(zeile)] = true;
    return aufgaben_[static_cast<std::size_t>(gestellt_++)];
}

void BlattHelfer::gewertet(Wertung& wertung) {
    felder_.fertigfeld->Hide();
    fertigSatz_.clear();
    if (!offen(wertung.zeile)) return;
    offen_[static_cast<std::size_t>(wertung.zeile)] = false;
    ++gewertet_;
    if (wertung.richtig) ++richtig_;
    if (gewertet_ < static_cast<int>(aufgaben_.size())) return;
    laeuft_ = false;
    fertigSatz_ =
        QStringLiteral("Blatt fertig: %1 von %2 richtig.").arg(richtig_).arg(aufgaben_.size());
    wertung.ansage << fertigSatz_;
}

void BlattHelfer::weitergerueckt() {
    if (!fertigSatz_.isEmpty()) fertigZeigen();
}

void BlattHelfer::fertigZeigen() {
    TOverlay* feld = felder_.fertigfeld;
    feld->setLines({fertigSatz_});
    feld->setAccessibleName(fertigSatz_);
    const QSize noetig = feld->sizeFor(form_.fertig->left() - feldLinks);
    // Inside the visible part of the window, should it be smaller than the form.
    const int oben =
        std::max(0, std::min(fertigOben, form_.viewport()->height() - noetig.height() - 4));
    feld->setBounds(feldLinks, oben, noetig.width(), noetig.height());
    feld->Show();
}

bool BlattHelfer::eingabeOffen() const {
    return felder_.code->visible();
}

bool BlattHelfer::codeHatFokus() const {
    // The window's own focus child: a window that is not the active one has no focus widget
    // for the application, yet the keys typed into it still go to this field.
    return form_.focusWidget() == felder_.code->lineEdit();
}

void BlattHelfer::eingabeOeffnen() {
    felder_.fehler->setCaption(QString());
    felder_.fehler->Hide();
    felder_.code->setText(QString());
    felder_.frage->Show();
    felder_.code->Show();
    felder_.code->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void BlattHelfer::eingabeSchliessen() {
    const bool hatteFokus = codeHatFokus();
    felder_.frage->Hide();
    felder_.code->Hide();
    felder_.fehler->Hide();
    if (!hatteFokus) return;
    // Back to where a pupil goes on: the open row's field, else the first visible button.
    if (form_.eingabe.contains(zeilennr) && form_.eingabe[zeilennr]->visible())
        form_.eingabe[zeilennr]->lineEdit()->setFocus(Qt::OtherFocusReason);
    else if (form_.Start->visible())
        form_.Start->widget()->setFocus(Qt::OtherFocusReason);
    else
        form_.Ende->widget()->setFocus(Qt::OtherFocusReason);
}

void BlattHelfer::codePruefen() {
    const tasks::CodeReading gelesen = tasks::readCode(felder_.code->text());
    if (!gelesen.code) {
        felder_.fehler->setCaption(gelesen.problem);
        felder_.fehler->Show();
        form_.announce(gelesen.problem);
        return;
    }
    beginnen(*gelesen.code);
    eingabeSchliessen();
    form_.Start->widget()->setFocus(Qt::OtherFocusReason);
}

bool BlattHelfer::taste(WORD& key, TShiftState shift) {
    if (eingabeOffen()) {
        if (key == VK_ESCAPE) {
            eingabeSchliessen();
        } else if (key == VK_RETURN && codeHatFokus()) {
            codePruefen();
        } else {
            return false;
        }
        key = 0;
        return true;
    }
    // A sheet begins only before the first answer is judged.
    if (key != VK_F1 + 1 || shift != 0 || anzahl != 0) return false;
    eingabeOeffnen();
    key = 0;
    return true;
}

} // namespace rechnolo
