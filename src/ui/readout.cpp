// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/readout.h"

#include "tasks/loesungsweg.h"
#include "tasks/zeichen.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace rechnolo {

// These functions turn row numbers, values and rule ids into German phrases for a screen reader
// and keep nothing between calls. The sentences about a rule take its name from kurzname, and
// sentences() joins finished texts into one message, whether or not they close themselves.
std::string answerFieldName(int row) {
    return "Antwort zu Aufgabe " + std::to_string(row);
}

std::string taskName(int row, const std::string& term) {
    return "Aufgabe " + std::to_string(row) + ": " + term;
}

// The value is read only for a wrong answer; a right one leaves it out.
std::string verdictName(int row, bool right, int value) {
    if (right) return "Aufgabe " + std::to_string(row) + ": richtig";
    return "Aufgabe " + std::to_string(row) + ": falsch, richtig ist " + std::to_string(value);
}

std::string loesungswegName(int row) {
    return "Lösungsweg zu Aufgabe " + std::to_string(row);
}

// Without a spoken form the term itself is returned, so the caller always has a text to read.
std::string spokenTerm(const std::string& term) {
    std::optional<std::string> gesprochen = tasks::gesprochen(term);
    return gesprochen ? std::move(*gesprochen) : term;
}

std::string countSentence(int answered, int right) {
    return "Von " + std::to_string(answered) + " Aufgaben waren " + std::to_string(right) +
           " richtig gelöst";
}

std::string streakSentence(int streak) {
    return "Schon " + std::to_string(streak) + " fehlerfreie Aufgaben nacheinander";
}

namespace {

// An id without a rule stands in for its own name, so the sentences around it need no error case.
std::string kurzname(const std::string& id) {
    const tasks::Regel* regel = tasks::regel(id);
    return regel ? std::string(regel->kurzname) : id;
}

} // namespace

std::string uebungsaufgabeSatz(const std::string& id) {
    return "Übungsaufgabe zu „" + kurzname(id) + "“";
}

std::string sitztSatz(const std::string& id) {
    return kurzname(id) + " sitzt jetzt.";
}

std::string wieOftSatz(int n) {
    return "Diesen Fehler hast du jetzt schon " + std::to_string(n) + "-mal gemacht.";
}

std::string uebungFolgtSatz(const std::string& id) {
    return "Dazu kommen jetzt ein paar Übungsaufgaben: „" + kurzname(id) + "“.";
}

std::string lehrerSatz(const std::string& id) {
    return "Frag deine Lehrerin oder deinen Lehrer nach „" + kurzname(id) + "“.";
}

std::string spokenCode(const std::string& code) {
    std::string spoken;
    std::string_view rest = code;
    while (!rest.empty()) {
        // Without a dash find gives npos, which min cuts to the rest's length: the last group runs
        // to the end.
        const std::size_t ende = std::min(rest.find('-'), rest.size());
        const std::string_view group = rest.substr(0, ende);
        // The dash goes with its group, except at the end, where one more would exceed the view.
        // "7K3P-QQ2A" loses 5 characters, then 4, and the loop ends.
        rest.remove_prefix(ende == rest.size() ? ende : ende + 1);
        // Empty groups (doubled or outer dashes) are no groups.
        if (group.empty()) continue;
        if (!spoken.empty()) spoken += ", ";
        // The loop has no step of its own: nextCodePoint moves at past a whole code point, so a
        // character of several bytes is not split by spaces.
        for (std::size_t at = 0; at < group.size();) {
            if (at > 0) spoken += ' ';
            tasks::zeichen::appendUtf8(spoken, tasks::zeichen::nextCodePoint(group, at));
        }
    }
    return spoken;
}

std::string sentences(const std::vector<std::string>& texts) {
    std::string joined;
    // A text that closes itself (a hint is a sentence already) gets no second full stop.
    for (const std::string& text : texts) {
        // Must come before back(), which needs a character; an empty text also adds no space or
        // full stop.
        if (text.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += text;
        // One byte is enough: a character outside ASCII ends in a byte that equals none of the
        // three marks, so a closing “ still gets its full stop.
        const char last = text.back();
        if (last != '.' && last != '!' && last != '?') joined += '.';
    }
    return joined;
}

} // namespace rechnolo
