// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A worksheet done on screen (ui/blatt.cpp): the sheet's tasks, given to the rows in order
// while its box stays ticked, what became of them, the F2 input for a sheet's code and the box
// that says how the sheet went.
#pragma once

#include "tasks/sheetcode.h"
#include "tasks/terms.h"
#include "ui/helfer.h"

#include <array>
#include <vector>

namespace vcl {
class TEdit;
class TLabel;
class TOverlay;
} // namespace vcl

namespace rechnolo {

class BlattHelfer : public Helfer {
  public:
    // With a code, the sheet begins at once (rechnolo --blatt CODE).
    BlattHelfer(TForm1& form, const std::optional<tasks::SheetCode>& code);

    std::optional<tasks::Term> aufgabe(int zeile, Zeile& neu) override;
    void gewertet(Wertung& wertung) override;
    void weitergerueckt() override;
    // F2 before the first answer, and Escape and Enter while the code is asked for.
    bool taste(vcl::WORD& key, vcl::TShiftState shift) override;

    // Ticks the code's box, shows "Start" and lets the rows take the sheet's tasks in order.
    void beginnen(const tasks::SheetCode& code);
    // Whether tasks of the sheet are still to come or to be judged.
    bool laeuft() const { return laeuft_; }
    // Whether row 1..10 holds a task of the sheet not judged yet.
    bool offen(int zeile) const;
    // The F2 input for a sheet's code, and the box that says how the sheet went.
    struct Felder {
        vcl::TLabel* frage = nullptr;
        vcl::TEdit* code = nullptr;
        vcl::TLabel* fehler = nullptr;
        vcl::TOverlay* fertigfeld = nullptr;
    };
    const Felder& felder() const { return felder_; }

  private:
    bool eingabeOffen() const;
    bool codeHatFokus() const;
    void eingabeOeffnen();
    void eingabeSchliessen();
    void codePruefen();
    void fertigZeigen();

    TForm1& form_;
    // The sheet's tasks still come: begun, not yet done, and no row written under another box.
    bool laeuft_ = false;
    int box_ = 0;
    std::vector<tasks::Term> aufgaben_;
    int gestellt_ = 0; // tasks written into rows so far
    int gewertet_ = 0;
    int richtig_ = 0;
    std::array<bool, 11> offen_{}; // rows 1..10
    // The sentence after the sheet's last task, shown once the next row is written.
    QString fertigSatz_;
    Felder felder_;
};

} // namespace rechnolo
