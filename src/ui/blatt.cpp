// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet on screen: rechnolo --blatt CODE, or F2 before the first answer or after a
// finished sheet, gives the rows the tasks of the printed sheet with that code, in its order,
// while the sheet's box stays ticked. Until its first task a box below the ring says which sheet
// is loaded; when its last task is judged the box says how many were right and shows the
// pupil's result code for the teacher, and the rows go on with tasks of the ticked box as
// always. A row written under another box leaves the sheet for good.
#include "ui/blatt.h"

#include "state/state.h"
#include "ui/form1.h"
#include "ui/readout.h"

#include <algorithm>
#include <string>

namespace rechnolo {

using namespace vcl;

namespace {

// Below the counters, where nothing stands before the first answer is judged: the input, and
// later the sheet's result.
constexpr int feldLinks = 128;
constexpr int frageOben = 668;
constexpr int codeBreite = 230;
constexpr int fehlerOben = 712;

const TColor dunkelrot = rgb(0x80, 0x00, 0x00);

TFont frageschrift() {
    return TFont{"Arial", 19, fsBold, clWindowText};
}

// "Rechenblatt, Variante B: 10 Aufgaben. Los geht es mit Start."
std::string ladeSatz(const tasks::SheetCode& code, const std::string& knopf) {
    const std::string aufgaben =
        code.count == 1 ? std::string("1 Aufgabe") : std::to_string(code.count) + " Aufgaben";
    return "Rechenblatt, Variante " + std::string(tasks::variantName(code.variant)) + ": " +
           aufgaben + ". Los geht es mit " + knopf + ".";
}

} // namespace

BlattHelfer::BlattHelfer(TForm1& form, const std::optional<tasks::SheetCode>& code)
    : form_(form) {
    // Made after the window's own controls, so that they take nothing from their order.
    felder_.frage = createControl<TLabel>(&form_);
    felder_.frage->setFont(frageschrift());
    // In the worked solution's colour, as notes that explain something are.
    felder_.frage->setColor(notizfarbe);
    felder_.frage->setCaption("Code des Rechenblatts:");
    felder_.frage->setLeft(feldLinks);
    felder_.frage->setTop(frageOben + 2);
    felder_.frage->Hide();
    felder_.code = createControl<TEdit>(&form_);
    felder_.code->setFont(frageschrift());
    felder_.code->setBounds(felder_.frage->left() + felder_.frage->width() + 10,
                                frageOben, codeBreite, 30);
    felder_.code->setAccessibleName("Code des Rechenblatts");
    felder_.code->setTabOrder(13);
    felder_.code->Hide();
    felder_.fehler = createControl<TLabel>(&form_);
    felder_.fehler->setFont(TFont{"Arial", 12, fsBold, dunkelrot});
    felder_.fehler->setLeft(feldLinks);
    felder_.fehler->setTop(fehlerOben);
    felder_.fehler->Hide();
    fertigfeld_ = std::make_unique<Ergebnisfeld>(form_);
    if (code) beginnen(*code);
}

void BlattHelfer::beginnen(const tasks::SheetCode& code) {
    laeuft_ = true;
    blatt_ = code;
    aufgaben_ = tasks::drawVariant(code);
    gestellt_ = richtig_ = 0;
    ergebnisse_.clear();
    offen_ = {};
    auto& aufgabe = form_.aufgabe;
    auto& eingabe = form_.eingabe;
    auto leer = [&](int i) {
        aufgabe[i]->setCaption(std::string());
        aufgabe[i]->setAccessibleName(std::string());
        aufgabe[i]->setAccessibleDescription(std::string());
        aufgabe[i]->Hide();
        eingabe[i]->setText(std::string());
        eingabe[i]->setAccessibleDescription(std::string());
        eingabe[i]->Hide();
        form_.gleich[i]->Hide();
        form_.bewertung[i]->Hide();
    };
    // Before the first answer a row already open, not judged, gives way to the sheet's first
    // task: back to before Start. After a finished sheet "Start" is gone for good (it shows only
    // before the first answer, and the boxes' handlers say so): the open row, not judged, goes,
    // and the round stands full, so that "weiter" clears the rows and opens the sheet's first.
    const bool vorDerErstenAntwort = anzahl == 0;
    if (vorDerErstenAntwort && zeilennr > 0) {
        for (int i = 1; i <= 10; ++i)
            leer(i);
        zeilennr = 0;
    } else if (zeilennr >= 1 && zeilennr <= 10) {
        leer(zeilennr);
        zeilennr = 11;
    }
    // The code's box alone ticked, through the boxes' own handlers, as a pupil's clicks would.
    TCheckBox* const boxes[] = {form_.CheckBox1, form_.CheckBox2, form_.CheckBox3,
                                form_.CheckBox4};
    for (int b = 1; b <= 4; ++b)
        if (b != code.box && boxes[b - 1]->checked()) boxes[b - 1]->setChecked(false);
    if (code.box >= 1 && code.box <= 4) boxes[code.box - 1]->setChecked(true);
    form_.fertig->Hide();
    TButton* los = vorDerErstenAntwort ? form_.Start : form_.weiter;
    (vorDerErstenAntwort ? form_.weiter : form_.Start)->Hide();
    los->Show();
    // Said in the box, and to a reader with the button that begins: the button has the focus
    // when the window opens with --blatt, and after a code taken at F2 the reader hears it too.
    const std::string satz = ladeSatz(code, los->caption());
    fertigfeld_->halten(satz);
    form_.Start->setAccessibleDescription(std::string());
    form_.weiter->setAccessibleDescription(std::string());
    los->setAccessibleDescription(satz);
    if (form_.visible()) form_.announce(satz);
}

bool BlattHelfer::offen(int zeile) const {
    return zeile >= 1 && zeile <= 10 && offen_[static_cast<std::size_t>(zeile)];
}

std::optional<tasks::Term> BlattHelfer::aufgabe(int zeile, Zeile&) {
    // Which sheet is loaded is said until a row opens, the sheet's first or another's.
    if (gestellt_ == 0 && fertigfeld_->code().empty()) {
        fertigfeld_->leeren();
        form_.Start->setAccessibleDescription(std::string());
        form_.weiter->setAccessibleDescription(std::string());
    }
    if (!laeuft_ || zeile < 1 || zeile > 10) return std::nullopt;
    if (form_.angekreuzt() != tasks::boxesOf(blatt_.box) ||
        gestellt_ >= static_cast<int>(aufgaben_.size())) {
        laeuft_ = false;
        return std::nullopt;
    }
    offen_[static_cast<std::size_t>(zeile)] = true;
    return aufgaben_[static_cast<std::size_t>(gestellt_++)];
}

void BlattHelfer::gewertet(Wertung& wertung) {
    if (!offen(wertung.zeile)) return;
    offen_[static_cast<std::size_t>(wertung.zeile)] = false;
    if (wertung.richtig) ++richtig_;
    // Rows are judged in the order they open, so the sheet's tasks in its order.
    ergebnisse_.push_back(wertung.richtig ? tasks::TaskResult{}
                                          : tasks::taskResult(wertung.diagnose()));
    if (ergebnisse_.size() < aufgaben_.size()) return;
    laeuft_ = false;
    const std::string satz = "Blatt fertig: " + std::to_string(richtig_) + " von " +
                             std::to_string(aufgaben_.size()) + " richtig.";
    const std::string code = tasks::formatResultCode(blatt_, aufgaben_, ergebnisse_);
    wertung.ansage.push_back(satz);
    if (!code.empty()) {
        wertung.ansage.push_back("Ergebniscode: " + spokenCode(code));
        wertung.ansage.push_back("Strg+C kopiert ihn, F3 zeigt ihn wieder");
    }
    fertigfeld_->halten(satz, code);
}

bool BlattHelfer::eingabeOffen() const {
    return felder_.code->visible();
}

bool BlattHelfer::codeHatFokus() const {
    // The window's own focus, not the application's: a window that is not the active one has
    // no focus for the application, yet the keys typed into it still go to this field.
    return form_.ActiveControl() == felder_.code;
}

void BlattHelfer::eingabeOeffnen() {
    // The input stands where the box does; the box comes back when it closes.
    feldWarSichtbar_ = fertigfeld_->sichtbar();
    fertigfeld_->schliessen();
    felder_.fehler->setCaption(std::string());
    felder_.fehler->Hide();
    felder_.code->setText(std::string());
    felder_.frage->Show();
    felder_.code->Show();
    felder_.code->SetFocus();
}

void BlattHelfer::eingabeSchliessen() {
    const bool hatteFokus = codeHatFokus();
    felder_.frage->Hide();
    felder_.code->Hide();
    felder_.fehler->Hide();
    if (feldWarSichtbar_) fertigfeld_->zeigen();
    feldWarSichtbar_ = false;
    if (hatteFokus) weiterRechnen(form_);
}

void BlattHelfer::codePruefen() {
    const tasks::CodeReading gelesen = tasks::readCode(felder_.code->text());
    if (!gelesen.code) {
        const std::string& problem = gelesen.problem;
        felder_.fehler->setCaption(problem);
        felder_.fehler->Show();
        form_.announce(problem);
        return;
    }
    beginnen(*gelesen.code);
    eingabeSchliessen();
}

bool BlattHelfer::textMarkiert() const {
    const TControl* fokus = form_.ActiveControl();
    if (const auto* zeile = dynamic_cast<const TEdit*>(fokus)) return zeile->hasSelection();
    if (const auto* memo = dynamic_cast<const TMemo*>(fokus)) return memo->hasSelection();
    return false;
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
    if (key == VK_F1 + 1 && shift == 0) {
        // A sheet begins before the first answer is judged, or once a sheet is done; the code
        // may be taken again until the new sheet's first answer.
        const bool fertig = !laeuft_ && !fertigfeld_->code().empty();
        if (anzahl != 0 && !fertig && !(laeuft_ && ergebnisse_.empty())) return false;
        eingabeOeffnen();
    } else if (key == VK_F1 + 2 && shift == 0 && !fertigfeld_->leer()) {
        fertigfeld_->zeigen();
        form_.announce(sentences(
            {fertigfeld_->satz(), fertigfeld_->code().empty()
                                      ? std::string()
                                      : "Ergebniscode: " + spokenCode(fertigfeld_->code())}));
    } else if (key == VK_ESCAPE && shift == 0 && fertigfeld_->sichtbar()) {
        fertigfeld_->schliessen();
    } else if (key == 'C' && shift == ssCtrl && fertigfeld_->sichtbar() &&
               !fertigfeld_->code().empty() && !textMarkiert()) {
        // Only while the code shows, and never over a selection the pupil copies.
        fertigfeld_->kopieren();
    } else {
        return false;
    }
    key = 0;
    return true;
}

} // namespace rechnolo
