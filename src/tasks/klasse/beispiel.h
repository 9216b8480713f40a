// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A real example of a rule: a task of one pupil's sheet with the wrong value the rule gives.
#pragma once

#include "tasks/klasse.h"

#include <string>

namespace rechnolo::tasks::klasse::intern {

// A wrong value for the task that the diagnosis names as the pupil's code says; failing that,
// one the rule gives.
Beispiel exampleOf(const SheetCode& set, const Schueler& pupil, int task, const std::string& id);

} // namespace rechnolo::tasks::klasse::intern
