// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bounded table is the core's (raster/table.h); the forms name it as the platform's own.
#pragma once

#include "raster/table.h"

namespace vcl {

template <class T, int Low, int High> using Table = raster::Table<T, Low, High>;

} // namespace vcl
