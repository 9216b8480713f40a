// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The likely mistake behind a wrong answer: for each rule the smallest set of its places that
// gives the answer, the rules in order, their hints and where the working went wrong.
#include "daten.h"
#include "regeln.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace rechnolo::tasks {

namespace {

// The answer as the program writes numbers: no "+", no leading zero, no blank, no "-0".
// "0", or an optional "-" and one to ten ASCII digits, the first not "0".
std::optional<std::int64_t> plainNumber(std::string_view answer) {
    if (answer == "0") return 0;
    const bool negative = !answer.empty() && answer.front() == '-';
    const std::string_view digits = answer.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 10 || digits.front() == '0') return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = 10 * value + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

Diagnose Rechnung::diagnose(std::string_view antwort,
                            const std::vector<std::string>& frueher) const {
    Diagnose dg;
    if (!d_->error.empty()) return dg;
    dg.richtig = antwort == std::to_string(d_->value);
    if (dg.richtig) return dg;
    if (const std::optional<std::int64_t> answer = plainNumber(antwort)) {
        // A slip of the pen explains such an answer as well as one wrong step does, and better
        // than a few wrong steps that happen to add up to it; but a rule held at every one of
        // its places is the clearest sign of a misconception there is, slip or not.
        const bool slip = istVersehen(d_->value, *answer);
        std::vector<std::uint8_t> active(d_->places.size(), 0);
        for (std::size_t r = 0; r < regeln().size(); ++r) {
            const Regel& rule = regeln()[r];
            const std::vector<int>& own = d_->ofRule[r];
            const int n = static_cast<int>(own.size());
            int tried = 0;
            bool fullTried = false;
            std::optional<std::vector<int>> found;
            const auto gives = [&](const std::vector<int>& set) {
                ++tried;
                if (static_cast<int>(set.size()) == n) fullTried = true;
                for (int k : set)
                    active[static_cast<std::size_t>(own[static_cast<std::size_t>(k)])] = 1;
                const Value v = d_->reckon(&rule, active.data());
                for (int k : set)
                    active[static_cast<std::size_t>(own[static_cast<std::size_t>(k)])] = 0;
                return v && *v == *answer;
            };
            // Smallest sets first; within a size in the order of their places, so the first set
            // found also has the earliest first place.
            // For a slip only single places and the full set count (above).
            const auto nextSize = [&](int size) {
                return slip && size < n ? std::max(size + 1, n) : size + 1;
            };
            for (int size = 1; size <= n && !found && tried < suchgrenze; size = nextSize(size)) {
                std::vector<int> set(static_cast<std::size_t>(size));
                for (int k = 0; k < size; ++k)
                    set[static_cast<std::size_t>(k)] = k;
                for (;;) {
                    if (gives(set)) {
                        found = set;
                        break;
                    }
                    if (tried >= suchgrenze) break;
                    int k = size - 1;
                    while (k >= 0 && set[static_cast<std::size_t>(k)] == n - size + k)
                        --k;
                    if (k < 0) break;
                    ++set[static_cast<std::size_t>(k)];
                    for (int j = k + 1; j < size; ++j)
                        set[static_cast<std::size_t>(j)] = set[static_cast<std::size_t>(j - 1)] + 1;
                }
            }
            if (!found && !fullTried && n > 0) {
                std::vector<int> all(static_cast<std::size_t>(n));
                for (int k = 0; k < n; ++k)
                    all[static_cast<std::size_t>(k)] = k;
                if (gives(all)) found = all;
            }
            if (!found) continue;
            Befund b;
            b.id = rule.id;
            b.stellen = *found;
            b.schritt =
                d_->places[static_cast<std::size_t>(own[static_cast<std::size_t>(found->front())])]
                    .line;
            dg.befunde.push_back(std::move(b));
        }
        // Fewest places first; then a rule that explained an earlier mistake of the pupil ("again
        // the same mistake"); then the earlier first place; then a specific rule before a
        // catch-all that only names the result's sign; the table's order stays on ties.
        const auto key = [&](const Befund& b) {
            const Regel* r = regel(b.id);
            return std::tuple(b.stellen.size(),
                              std::find(frueher.begin(), frueher.end(), b.id) == frueher.end(),
                              b.schritt, r->auffang);
        };
        std::stable_sort(dg.befunde.begin(), dg.befunde.end(),
                         [&](const Befund& a, const Befund& b) { return key(a) < key(b); });
    }
    for (const Befund& b : dg.befunde)
        dg.fehler.push_back(b.id);
    for (std::size_t k = 0; k < dg.befunde.size() && k < 2; ++k)
        dg.hinweise.push_back(hinweis(dg.befunde[k].id));
    if (dg.hinweise.empty()) dg.hinweise.push_back(neutralerHinweis());
    if (!dg.befunde.empty()) {
        const Befund& first = dg.befunde.front();
        const int r = regelIndex(first.id);
        std::vector<int> set;
        for (int k : first.stellen)
            set.push_back(d_->ofRule[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
        dg.wo = d_->where(regeln()[static_cast<std::size_t>(r)], set);
    }
    return dg;
}

std::vector<std::int64_t> versehen(std::int64_t value) {
    std::vector<std::int64_t> out;
    for (const std::int64_t d : {1, 2, 10}) {
        out.push_back(value + d);
        out.push_back(value - d);
    }
    const std::string text = std::to_string(value);
    const std::size_t first = text.front() == '-' ? 1 : 0;
    for (std::size_t i = first; i + 1 < text.size(); ++i) {
        std::string swapped = text;
        std::swap(swapped[i], swapped[i + 1]);
        // Equal digits swap into the same number; a leading zero is no way to write one.
        if (swapped == text || swapped[first] == '0') continue;
        out.push_back(std::stoll(swapped));
    }
    return out;
}

bool istVersehen(std::int64_t value, std::int64_t answer) {
    const std::vector<std::int64_t> all = versehen(value);
    return std::find(all.begin(), all.end(), answer) != all.end();
}

} // namespace rechnolo::tasks
