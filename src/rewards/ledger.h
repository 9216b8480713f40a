// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reward ledger's arithmetic: booking one smiley's change of points and the level that a
// score gives. Which smileys are painted where is left to the caller (TForm1::bilder).
#pragma once

#include "raster/table.h"

#include <cstdint>

namespace rechnolo {

// Points of smileys 1..69 and the level of each smiley held, 0..70.
using PointsTable = raster::Table<std::int32_t, 1, 69>;
using LevelTable = raster::Table<std::int32_t, 0, 70>;

// An award (punktwert > 0) books punktwert to smiley smailiezahl; a loss takes back the points
// of smiley smailiezahl + 1, the one just given up. A change beyond the table books nothing, so
// that the score stays the sum of what was booked. Returns the new score.
std::int32_t bookChange(PointsTable& smailiepunkte, std::int32_t smailiezahl,
                        std::int32_t punktwert, std::int32_t punktestand);

// The level of a score: one level for every twelve points after the first; none for a score of
// zero or less.
std::int32_t levelOf(std::int32_t punktestand);

} // namespace rechnolo
