// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/blatt.h"
#include "ui/einstellungen.h"
#include "ui/helfer.h"
#include "ui/loesungsweg.h"
#include "ui/uebung.h"

namespace rechnolo {

std::vector<std::unique_ptr<Helfer>> alleHelfer(TForm1& form, const Einstellungen& einstellungen) {
    std::vector<std::unique_ptr<Helfer>> helfer;
    // Practice first: the worked solution ends with what it says. The sheet last: its tasks go
    // before practice rows, and its sentence closes what the reader hears.
    helfer.push_back(std::make_unique<UebungHelfer>(form, einstellungen.gezielt));
    helfer.push_back(std::make_unique<LoesungswegHelfer>(form, einstellungen.loesungsweg));
    helfer.push_back(std::make_unique<BlattHelfer>(form, einstellungen.blatt));
    return helfer;
}

} // namespace rechnolo
