// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "beispiel.h"

#include "tasks/loesungsweg.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace rechnolo::tasks::klasse::intern {

namespace {

// The values a wrong rule gives in a term, at every set of its places.
std::vector<std::int64_t> ruleValues(const Rechnung& rechnung, const std::string& id) {
    // Values keep the order in which they are first found, and exampleOf() depends on that order
    // when it picks one.
    std::vector<std::int64_t> values;
    const int count = static_cast<int>(rechnung.stellen(id).size());
    // The loop below visits 2^count - 1 sets, so 12 places already mean 4095 calls of wertMit().
    // Above that only the single value of fehlerWert() is taken, if there is one.
    if (count > 12) {
        if (const auto v = rechnung.fehlerWert(id)) values.push_back(*v);
        return values;
    }
    // Each bit of the number stands for one place: with 3 places, 5 (binary 101) chooses places 0
    // and 2. Starting at 1 leaves out the empty set, where the rule is applied nowhere.
    for (unsigned set = 1; set < (1u << count); ++set) {
        std::vector<int> chosen;
        for (int p = 0; p < count; ++p)
            if (set >> p & 1u) chosen.push_back(p);
        const auto v = rechnung.wertMit(id, chosen);
        // Different sets can give the same number, and a set can even give the right result;
        // neither adds a value.
        if (v && *v != rechnung.value() &&
            std::find(values.begin(), values.end(), *v) == values.end())
            values.push_back(*v);
    }
    return values;
}

} // namespace

// The tasks are not stored with the pupil but drawn again from the set with the pupil's variant,
// so the index fits the pupil's own sheet. The index must be valid for the pupil's results; if the
// draw has fewer tasks, the example keeps only its number and variant.
Beispiel exampleOf(const SheetCode& set, const Schueler& pupil, int task, const std::string& id) {
    SheetCode sheet = set;
    sheet.variant = pupil.variante;
    const std::vector<Term> tasks = drawVariant(sheet);
    Beispiel example;
    example.nummer = task + 1;
    example.variante = pupil.variante;
    if (task >= static_cast<int>(tasks.size())) return example;
    example.aufgabe = tasks[static_cast<std::size_t>(task)].text;
    const Rechnung rechnung(example.aufgabe);
    const TaskResult& wanted = pupil.ergebnisse[static_cast<std::size_t>(task)];
    std::optional<std::int64_t> fallback;
    // Rules other than the one asked for are tried too, since the whole diagnosis has to equal the
    // pupil's result. The fallback comes only from the asked rule.
    for (const std::string& rule : wanted.rules) {
        for (const std::int64_t v : ruleValues(rechnung, rule)) {
            if (rule == id && !fallback) fallback = v;
            if (taskResult(rechnung.diagnose(std::to_string(v))) == wanted) {
                example.falscherWert = v;
                example.hatWert = true;
                return example;
            }
        }
    }
    if (fallback) {
        example.falscherWert = *fallback;
        example.hatWert = true;
    }
    return example;
}

} // namespace rechnolo::tasks::klasse::intern
