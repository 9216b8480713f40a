// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/helfer.h"

namespace rechnolo {

// wert reads rechnung, so rechnung must stay declared before it in Zeile.
Zeile::Zeile(const tasks::Term& aufgabe) : rechnung(aufgabe.text), wert(rechnung.value()) {}

const tasks::Diagnose& Wertung::diagnose() {
    // Worked out once and kept: additions to frueher after the first call no longer change the
    // result.
    if (!diagnose_) diagnose_ = daten.rechnung.diagnose(antwort, frueher);
    return *diagnose_;
}

std::optional<tasks::Term> Helfer::aufgabe(int, Zeile&) {
    return std::nullopt;
}
void Helfer::gewertet(Wertung&) {}
void Helfer::weitergerueckt() {}
void Helfer::rundeEndet() {}
bool Helfer::taste(vcl::WORD&, vcl::TShiftState) {
    return false;
}

} // namespace rechnolo
