// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The term in spoken words, for screen readers.
#include "daten.h"
#include "lesen.h"
#include "tasks/zeichen.h"

namespace rechnolo::tasks {

namespace {

// The digits of a number as spoken: leading zeros are not, and digits of another script than
// ASCII are spoken as 0, as they always were.
std::string spokenNumber(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return "0";
        value = 10 * value + (c - '0');
        if (value > groessterBetrag) return "0"; // the parser has already bounded the number
    }
    return std::to_string(value);
}

std::string spokenForm(std::string_view term) {
    std::string words;
    const auto say = [&words](std::string_view word) {
        if (!words.empty()) words += ' ';
        words += word;
    };
    for (std::size_t i = 0; i < term.size();) {
        zeichen::Zeichen z = zeichen::bei(term, i);
        if (zeichen::digitValue(z.c) >= 0) {
            std::size_t end = i;
            while (zeichen::digitValue(z.c) >= 0) {
                end += static_cast<std::size_t>(z.bytes);
                z = zeichen::bei(term, end);
            }
            say(spokenNumber(term.substr(i, end - i)));
            i = end;
            continue;
        }
        if (z.c == U'(')
            say("Klammer auf");
        else if (z.c == U')')
            say("Klammer zu");
        else if (z.c == middleDot)
            say("mal");
        else if (z.c == U'+')
            say("plus");
        else if (z.c == U'-')
            say("minus");
        i += static_cast<std::size_t>(z.bytes);
    }
    return words;
}

} // namespace

std::string Rechnung::spoken() const {
    return d_->error.empty() ? spokenForm(d_->term) : std::string();
}

std::optional<std::string> gesprochen(std::string_view text) {
    const std::string term = rechnung::timesSigns(text);
    if (!rechnung::lesen(term).error.empty()) return std::nullopt;
    return spokenForm(term);
}

} // namespace rechnolo::tasks
