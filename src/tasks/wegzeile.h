// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What rechnolo-weg writes for one line of its input, so that every build of the engine writes
// the same bytes: one JSON object a line with term, value, steps, answer, verdict, mistakes,
// hints, where and spoken, or term and error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rechnolo::tasks {

class Rechnung;

// The JSON line, "\n" included, for one input line TERM<TAB>ANSWER given without its line end.
// The line is read as UTF-8: a byte order mark at its start is dropped and each byte that is no
// UTF-8 becomes U+FFFD. It is split at its first TAB; a line without one, or with a term that
// cannot be read, gives {"term": ..., "error": ...}.
std::string wegzeile(std::string_view zeile);

// A JSON string: quotes, backslashes and control characters escaped, characters beyond the
// Basic Multilingual Plane as their two UTF-16 escapes, everything else as UTF-8. `text` must be
// valid UTF-8.
std::string jsonText(std::string_view text);

// What rechnolo-weg --term writes for people about a term that was read: its steps, one a line;
// with an answer the verdict and, after a blank line, the hints and where the working went wrong.
std::string wegtext(const Rechnung& rechnung, std::optional<std::string_view> antwort);

} // namespace rechnolo::tasks
