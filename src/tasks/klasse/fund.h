// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A found string read against the class set: the code among its words, or else the part that
// is taken for the code and the one valid code it may have been meant as.
#pragma once

#include "finden.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"

#include <optional>
#include <string>
#include <utility>

namespace rechnolo::tasks::klasse::intern {

// Tries the parts of a run of words, longest first, for a code of the set.
struct Attempt {
    std::u32string text;
    ResultReading reading;
};
std::optional<Attempt> readRun(const SheetCode& set, const Run& run, int variants);

// A run without the words at its ends that have neither a digit nor a hyphen, while a code's
// length remains: "ANNA 7K3P-QQ2A-B9XZ" is a name and a code.
std::u32string trimmedRun(const Run& run);

// The one code of the set within one changed character of `text`, if there is exactly one.
std::optional<std::pair<std::string, ResultReading>>
suggestion(const SheetCode& set, std::u32string_view text, int variants);

// The code as shown: upper case, in groups of four joined by hyphens.
std::string formatted(std::u32string_view text);

} // namespace rechnolo::tasks::klasse::intern
