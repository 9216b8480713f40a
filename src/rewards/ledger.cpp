// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rewards/ledger.h"

namespace rechnolo {

std::int32_t bookChange(PointsTable& smailiepunkte, std::int32_t smailiezahl,
                        std::int32_t punktwert, std::int32_t punktestand) {
    if (punktwert > 0) {
        if (!smailiepunkte.contains(smailiezahl)) return punktestand;
        smailiepunkte[smailiezahl] = punktwert;
        return punktestand + punktwert;
    }
    // Widened before adding, so the largest 32-bit smailiezahl cannot overflow ahead of the range
    // check.
    const long long givenUp = smailiezahl + 1LL;
    if (!smailiepunkte.contains(givenUp)) return punktestand;
    // Read before the entry is cleared; a second loss of the same smiley then takes 0.
    const std::int32_t taken = smailiepunkte[givenUp];
    smailiepunkte[givenUp] = 0;
    return punktestand - taken;
}

std::int32_t levelOf(std::int32_t punktestand) {
    // Without this, a score of -12 would give level -1. Scores 1 to 12 give 0, 13 to 24 give 1.
    if (punktestand <= 0) return 0;
    return (punktestand - 1) / 12;
}

} // namespace rechnolo
