// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet done on screen (ui/blatt.cpp): the sheet's tasks, given to the rows in order
// while its box stays ticked, what became of them, the F2 input for a sheet's code and the box
// that says which sheet is loaded and, after its last task, how it went and the result code.
#pragma once

#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"
#include "tasks/terms.h"
#include "ui/ergebnisfeld.h"
#include "ui/helfer.h"

#include <array>
#include <memory>
#include <vector>

namespace vcl {
class TEdit;
class TLabel;
} // namespace vcl

namespace rechnolo {

class BlattHelfer : public Helfer {
  public:
    // With a code, the sheet begins at once (rechnolo --blatt CODE).
    BlattHelfer(TForm1& form, const std::optional<tasks::SheetCode>& code);

    std::optional<tasks::Term> aufgabe(int zeile, Zeile& neu) override;
    void gewertet(Wertung& wertung) override;
    // F2 before the first answer or after a finished sheet, and Escape and Enter while the code
    // is asked for; F3, Escape and Ctrl+C for the box.
    bool taste(vcl::WORD& key, vcl::TShiftState shift) override;

    // Ticks the code's box, shows "Start" (after a finished sheet "weiter", which clears the
    // rows) and lets the rows take the sheet's tasks in order.
    void beginnen(const tasks::SheetCode& code);
    // Whether tasks of the sheet are still to come or to be judged.
    bool laeuft() const { return laeuft_; }
    // Whether row 1..10 holds a task of the sheet not judged yet.
    bool offen(int zeile) const;
    // The F2 input for a sheet's code.
    struct Felder {
        vcl::TLabel* frage = nullptr;
        vcl::TEdit* code = nullptr;
        vcl::TLabel* fehler = nullptr;
    };
    const Felder& felder() const { return felder_; }
    // The box below the ring: which sheet is loaded, then how it went and the result code.
    const Ergebnisfeld& fertigfeld() const { return *fertigfeld_; }

  private:
    bool eingabeOffen() const;
    bool codeHatFokus() const;
    void eingabeOeffnen();
    void eingabeSchliessen();
    void codePruefen();
    // Whether the focused text field holds a selection, which Ctrl+C copies as always.
    bool textMarkiert() const;

    TForm1& form_;
    // The sheet's tasks still come: begun, not yet done, and no row written under another box.
    bool laeuft_ = false;
    tasks::SheetCode blatt_;
    std::vector<tasks::Term> aufgaben_;
    int gestellt_ = 0; // tasks written into rows so far
    int richtig_ = 0;
    // One per task judged so far, in the sheet's order.
    std::vector<tasks::TaskResult> ergebnisse_;
    std::array<bool, 11> offen_{}; // rows 1..10
    Felder felder_;
    std::unique_ptr<Ergebnisfeld> fertigfeld_;
    // The box was shown when the F2 input opened over its place.
    bool feldWarSichtbar_ = false;
};

} // namespace rechnolo
