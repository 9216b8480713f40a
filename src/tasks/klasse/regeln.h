// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A rule as the overview names it and counts it, shared by the overview and its outputs.
#pragma once

#include "tasks/klasse.h"

#include <map>
#include <string>

namespace rechnolo::tasks::klasse::intern {

// The rule's short name; the ID for a rule the table does not know.
std::string shortName(const std::string& id);

// How often each rule counts in one pupil's wrong tasks.
std::map<std::string, int> ruleCounts(const Schueler& pupil);

} // namespace rechnolo::tasks::klasse::intern
