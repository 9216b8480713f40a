// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Judging an answer: the typed text must be exactly the decimal text of the value.
#pragma once

#include <cstdint>
#include <string_view>

namespace rechnolo {

// The answer is UTF-8. Nothing is trimmed or parsed: "05", "+5", " 5" and "5 " are wrong for 5,
// "-0" is wrong for 0.
bool isRightAnswer(std::string_view answer, std::int32_t value);

} // namespace rechnolo
