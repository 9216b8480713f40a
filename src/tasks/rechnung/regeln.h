// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rule table's index, for the engine's parts.
#pragma once

#include <string_view>

namespace rechnolo::tasks::rechnung {

// The index of the rule with this ID in regeln(), or -1.
int regelIndex(std::string_view id);

} // namespace rechnolo::tasks::rechnung
