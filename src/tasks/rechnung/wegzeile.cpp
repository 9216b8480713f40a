// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/wegzeile.h"

#include "tasks/loesungsweg.h"
#include "tasks/zeichen.h"

#include <array>
#include <vector>

namespace rechnolo::tasks {

namespace {

void escape(std::string& out, char32_t unit) {
    static constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(unit >> shift) & 0xF];
}

// Each entry is quoted and escaped by jsonText; an empty list gives "[]".
std::string json(const std::vector<std::string>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ", ";
        out += jsonText(list[i]);
    }
    return out + "]";
}

std::string errorLine(std::string_view term, std::string_view error) {
    return "{\"term\": " + jsonText(term) + ", \"error\": " + jsonText(error) + "}\n";
}

} // namespace

std::string jsonText(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) {
        const zeichen::Zeichen z = zeichen::bei(text, i);
        const char32_t c = z.c;
        if (c == U'"')
            out += "\\\"";
        else if (c == U'\\')
            out += "\\\\";
        else if (c == U'\n')
            out += "\\n";
        else if (c == U'\t')
            out += "\\t";
        else if (c == U'\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7F)
            escape(out, c);
        else if (c > 0xFFFF) {
            // Written as the tool always wrote them: as a pair of UTF-16 escapes.
            escape(out, 0xD800 + ((c - 0x10000) >> 10));
            escape(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else
            out.append(text.substr(i, static_cast<std::size_t>(z.bytes)));
        i += static_cast<std::size_t>(z.bytes);
    }
    return out + "\"";
}

std::string wegzeile(std::string_view zeile) {
    // A byte order mark left in place would become part of the term.
    if (zeile.substr(0, 3) == "\xEF\xBB\xBF") zeile.remove_prefix(3);
    // This string has to outlive term and answer, which are views into it.
    const std::string line = zeichen::valid(zeile);
    // Only the first tab separates; later ones stay in the answer. A tab at the very end gives an
    // empty answer, which is still diagnosed.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
        return errorLine(line, "Die Antwort fehlt: eine Zeile ist TERM, TAB, ANTWORT.");
    const std::string_view term = std::string_view(line).substr(0, tab);
    const std::string_view answer = std::string_view(line).substr(tab + 1);
    const Rechnung rechnung(term);
    // Has to come before the diagnosis and the output below, since a term with an error has no
    // steps and no reckoned value.
    if (!rechnung.error().empty()) return errorLine(term, rechnung.error());
    const Diagnose diagnose = rechnung.diagnose(answer);
    // The verdict as a row of the window gives it: the answer is exactly the value's text.
    const bool right = diagnose.richtig;
    // Without a known place this is a bare null, not a quoted text. The two numbers are quoted,
    // unlike "value" below.
    const std::string where =
        diagnose.wo
            ? "{\"step\": " + std::to_string(diagnose.wo->schritt + 1) + // from 1 for people
                  ", \"had\": " + jsonText(std::to_string(diagnose.wo->hatte)) +
                  ", \"right\": " + jsonText(std::to_string(diagnose.wo->richtig)) + "}"
            : "null";
    return "{\"term\": " + jsonText(rechnung.term()) +
           ", \"value\": " + std::to_string(rechnung.value()) +
           ", \"steps\": " + json(rechnung.steps()) + ", \"answer\": " + jsonText(answer) +
           ", \"verdict\": " + jsonText(right ? "richtig" : "falsch") +
           ", \"mistakes\": " + json(diagnose.fehler) +
           ", \"hints\": " + json(right ? std::vector<std::string>() : diagnose.hinweise) +
           ", \"where\": " + where + ", \"spoken\": " + jsonText(rechnung.spoken()) + "}\n";
}

// Without an answer the text ends after the steps, the first of which is the term itself.
std::string wegtext(const Rechnung& rechnung, std::optional<std::string_view> antwort) {
    std::string out;
    for (const std::string& step : rechnung.steps())
        out += step + "\n";
    if (!antwort) return out;
    const Diagnose diagnose = rechnung.diagnose(*antwort);
    // The verdict as a row of the window gives it, for any answer, a number or not.
    out += diagnose.richtig ? "richtig\n"
                            : "falsch, richtig ist " + std::to_string(rechnung.value()) + "\n";
    std::vector<std::string> lines =
        diagnose.richtig ? std::vector<std::string>() : diagnose.hinweise;
    // The sentence about the place comes after the hints, and the blank line is written only if
    // something follows it.
    if (diagnose.wo) lines.push_back(diagnose.wo->satz);
    if (!lines.empty()) {
        out += "\n";
        for (const std::string& line : lines)
            out += line + "\n";
    }
    return out;
}

} // namespace rechnolo::tasks
