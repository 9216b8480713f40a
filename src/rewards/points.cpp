// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rewards/points.h"

namespace rechnolo {

PointsState afterAnswer(PointsState s, LedgerChange change, const std::array<bool, 4>& boxes) {
    if (change == LedgerChange::award) {
        if (s.leicht) s.punktwert = 3;
        if (s.schwerer) s.punktwert = 4;
        if (s.nochschwerer) s.punktwert = 6;
    } else if (change == LedgerChange::loss) {
        if (s.leicht) s.punktwert = -3;
        if (s.schwerer) s.punktwert = -4;
        if (s.nochschwerer) s.punktwert = -6;
        // With no flag set the value of the last ledger change stays, and the fill switch
        // leaves a gain of 6 there; the ledger must still see a loss, or it books 6 points for
        // the smiley just taken away.
        if (s.punktwert > 0) s.punktwert = -s.punktwert;
    }
    if (change != LedgerChange::none) s.leicht = s.schwerer = s.nochschwerer = false;

    if (boxes[0]) {
        s.leicht = true;
        s.schwerer = false;
        s.nochschwerer = false;
    }
    if (boxes[1]) {
        if (!s.leicht) s.schwerer = true;
        s.nochschwerer = false;
    }
    if (boxes[2]) {
        if (!s.leicht && !s.schwerer) s.nochschwerer = true;
    }
    if (boxes[3]) {
        s.leicht = true;
        s.schwerer = false;
        s.nochschwerer = false;
    }
    return s;
}

} // namespace rechnolo
