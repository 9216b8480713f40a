// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/answer.h"

#include "runtime/runtime.h"

namespace rechnolo {

bool isRightAnswer(std::string_view answer, std::int32_t value) {
    return answer == runtime::IntToStr(value);
}

} // namespace rechnolo
