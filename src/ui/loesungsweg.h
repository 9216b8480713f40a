// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution of a judged row (ui/loesungsweg.cpp): written down when the row is
// judged, opened by a click on the row's verdict, by F1 for the row judged last, or by itself
// after a wrong answer with --loesungsweg.
#pragma once

#include "ui/helfer.h"

namespace vcl {
class TOverlay;
}

namespace rechnolo {

class LoesungswegHelfer : public Helfer {
  public:
    LoesungswegHelfer(TForm1& form, bool nachFehler);

    void gewertet(Wertung& wertung) override;
    void weitergerueckt() override;
    void rundeEndet() override;
    bool taste(vcl::WORD& key, vcl::TShiftState shift) override;

    // Opens the worked solution of a row judged in this round; with ansagen a reader says it.
    void zeigen(int zeile, bool ansagen);
    vcl::TOverlay& feld() const { return *feld_; }

  private:
    void aufschreiben(Wertung& wertung);

    TForm1& form_;
    // Set by --loesungsweg: it opens by itself after every wrong answer.
    const bool nachFehler_;
    vcl::TOverlay* feld_;
    // The row judged last, 0 while no row of the round is judged.
    int zuletzt_ = 0;
    // To be opened once the next row is written, so that it keeps clear of that row.
    bool oeffnen_ = false;
};

} // namespace rechnolo
