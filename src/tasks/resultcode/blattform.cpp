// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "blattform.h"

#include "tasks/loesungsweg.h"
#include "tasks/resultcode.h"

#include <algorithm>

namespace rechnolo::tasks {

namespace resultcode {

namespace {

// The rule numbers below `ruleList` that can stand in one term, ascending.
std::vector<int> possibleRules(const Term& task, int ruleList) {
    const Rechnung rechnung(task.text);
    std::vector<int> rules;
    if (!rechnung.error().empty()) return rules;
    const std::vector<std::string>& ids = resultRuleIds();
    const int known = std::min(ruleList, static_cast<int>(ids.size()));
    for (int number = 0; number < known; ++number) {
        const std::string& id = ids[static_cast<std::size_t>(number)];
        const std::vector<int> places = rechnung.stellen(id);
        const int count = static_cast<int>(places.size());
        bool changes = false;
        if (count > 12) {
            changes = true; // far beyond any generated term; assume it can
        } else {
            for (unsigned set = 1; set < (1u << count) && !changes; ++set) {
                std::vector<int> chosen;
                for (int p = 0; p < count; ++p)
                    if (set >> p & 1u) chosen.push_back(p);
                const auto value = rechnung.wertMit(id, chosen);
                changes = value && *value != rechnung.value();
            }
        }
        if (changes) rules.push_back(number);
    }
    return rules;
}

} // namespace

SheetShape shapeOf(const std::vector<Term>& tasks, int ruleList) {
    // Working out which rules a term allows takes most of a code's time; a class hands in the
    // codes of at most 40 sheets, so the last sheets' shapes are kept.
    struct Known {
        std::vector<std::string> texts;
        int ruleList;
        SheetShape shape;
    };
    // Kept for the program's life: the core keeps no thread-local object that must be destroyed
    // when its thread ends.
    thread_local std::vector<Known>* const cache = new std::vector<Known>;
    std::vector<Known>& known = *cache;
    std::vector<std::string> texts;
    texts.reserve(tasks.size());
    for (const Term& t : tasks)
        texts.push_back(t.text);
    for (const Known& k : known)
        if (k.ruleList == ruleList && k.texts == texts) return k.shape;
    SheetShape shape;
    for (const Term& t : tasks) {
        shape.rules.push_back(possibleRules(t, ruleList));
        shape.wrong.push_back(wrongOutcomes(static_cast<int>(shape.rules.back().size())));
    }
    if (known.size() >= 2 * maxVariants) known.erase(known.begin());
    known.push_back({std::move(texts), ruleList, shape});
    return shape;
}

int ruleListLength() {
    return static_cast<int>(resultRuleIds().size());
}

WaysRow::WaysRow(const SheetShape& shape, int most)
    : shape_(shape), counts_(static_cast<std::size_t>(std::max(most, 0) + 1)) {
    counts_[0] = Big(1);
    for (std::size_t i = 0; i < shape.wrong.size(); ++i)
        for (std::size_t j = std::min(i + 1, counts_.size() - 1); j >= 1; --j)
            counts_[j].addTimes(counts_[j - 1], shape.wrong[i]);
}

void WaysRow::dropFront(int most) {
    if (next_ >= shape_.wrong.size()) return;
    const std::uint32_t w = shape_.wrong[next_++];
    counts_.resize(std::min(counts_.size(), static_cast<std::size_t>(std::max(most, 0) + 1)));
    // The product was (1 + w x) times the one without this task: its counts come from the
    // lowest up.
    for (std::size_t j = 1; j < counts_.size(); ++j)
        counts_[j].subTimes(counts_[j - 1], w);
}

std::uint32_t outcomeIndex(const std::vector<int>& possible, const std::vector<int>& chosen) {
    const int r = static_cast<int>(possible.size());
    const int j = static_cast<int>(chosen.size());
    std::uint32_t index = 0;
    for (int shorter = 0; shorter < j; ++shorter)
        index += arrangements(r, shorter);
    std::vector<int> left = possible;
    std::uint32_t rank = 0;
    for (int k = 0; k < j; ++k) {
        const auto at = std::find(left.begin(), left.end(), chosen[static_cast<std::size_t>(k)]);
        rank = rank * static_cast<std::uint32_t>(left.size()) +
               static_cast<std::uint32_t>(at - left.begin());
        left.erase(at);
    }
    return index + rank;
}

std::vector<int> outcomeRules(const std::vector<int>& possible, std::uint32_t index) {
    const int r = static_cast<int>(possible.size());
    int j = 0;
    while (j < maxResultRules && index >= arrangements(r, j)) {
        index -= arrangements(r, j);
        ++j;
    }
    std::vector<int> digits(static_cast<std::size_t>(j));
    for (int k = j - 1; k >= 0; --k) {
        const auto base = static_cast<std::uint32_t>(r - k);
        digits[static_cast<std::size_t>(k)] = static_cast<int>(index % base);
        index /= base;
    }
    std::vector<int> left = possible;
    std::vector<int> chosen;
    for (const int d : digits) {
        chosen.push_back(left[static_cast<std::size_t>(d)]);
        left.erase(left.begin() + d);
    }
    return chosen;
}

} // namespace resultcode

const std::vector<std::string>& resultRuleIds() {
    // A rule's number in a code is its place in the engine's table, which is append-only for
    // that reason: a rule moved or taken out would change what every code a teacher holds says,
    // and a code names the list by its length alone (firstRuleListLength when codes began).
    return fehlerIds();
}

std::vector<std::string> rulesPossibleIn(const Term& task) {
    std::vector<std::string> ids;
    for (const int number : resultcode::possibleRules(task, resultcode::ruleListLength()))
        ids.push_back(resultRuleIds()[static_cast<std::size_t>(number)]);
    return ids;
}

} // namespace rechnolo::tasks
