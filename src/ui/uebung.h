// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Practice of the rule behind a mistake (rechnolo --gezielt, tasks/gezielt.h): every second new
// row is a task on which the rule fails, until three of them in a row are right. It counts how
// often each mistake was made, with or without --gezielt, and says so in the worked solution.
#pragma once

#include "tasks/gezielt.h"
#include "ui/helfer.h"

namespace rechnolo {

class UebungHelfer : public Helfer {
  public:
    UebungHelfer(TForm1& form, bool an);

    std::optional<tasks::Term> aufgabe(int zeile, Zeile& neu) override;
    void gewertet(Wertung& wertung) override;

    const tasks::Gezielt& gezielt() const { return gezielt_; }

  private:
    TForm1& form_;
    tasks::Gezielt gezielt_;
};

} // namespace rechnolo
