// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's state: plain integers that every handler of the main window reads and writes
// directly. All are zero when the program loads; FormCreate sets most of them again.
#pragma once

#include <array>
#include <cstdint>

namespace rechnolo {

inline std::int32_t zeilennr = 0;
inline std::int32_t ergebnis = 0;
inline std::array<std::int32_t, 22> zahl{}; // used as zahl[1..21]; entry 0 stays unused
inline std::int32_t serie = 0;
inline std::int32_t falsch = 0;
inline std::int32_t anzahl = 0;
inline std::int32_t smailiezahl = 0;
inline std::int32_t posx = 0;
inline std::int32_t posy = 0;
inline std::int32_t stufe = 0;
inline std::int32_t punktwert = 0;
inline std::int32_t punktestand = 0;

// Puts every value back to what it is when the program loads, so that a test can start a
// fresh "run" inside one process.
inline void resetLoadState() {
    zeilennr = ergebnis = serie = falsch = anzahl = smailiezahl = 0;
    posx = posy = stufe = punktwert = punktestand = 0;
    zahl.fill(0);
}

} // namespace rechnolo
