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

// The rule numbers that can stand in one term, ascending.
std::vector<int> possibleRules(const Term& task) {
    const Rechnung rechnung(task.text.toStdString());
    std::vector<int> rules;
    if (!rechnung.error().empty()) return rules;
    const QStringList& ids = resultRuleIds();
    for (int number = 0; number < ids.size(); ++number) {
        const std::string id = ids[number].toStdString();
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

SheetShape shapeOf(const std::vector<Term>& tasks) {
    // Working out which rules a term allows takes most of a code's time; a class hands in the
    // codes of at most 40 sheets, so the last sheets' shapes are kept.
    struct Known {
        QStringList texts;
        SheetShape shape;
    };
    thread_local std::vector<Known> known;
    QStringList texts;
    for (const Term& t : tasks)
        texts << t.text;
    for (const Known& k : known)
        if (k.texts == texts) return k.shape;
    SheetShape shape;
    for (const Term& t : tasks) {
        shape.rules.push_back(possibleRules(t));
        shape.wrong.push_back(wrongOutcomes(static_cast<int>(shape.rules.back().size())));
    }
    if (known.size() >= 2 * maxVariants) known.erase(known.begin());
    known.push_back({texts, shape});
    return shape;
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

const QStringList& resultRuleIds() {
    // The numbers are fixed: rules are numbered in the order of the rule table as it stood when
    // codes began; a rule added later gets the next number.
    static const QStringList ids = {
        QStringLiteral("links-nach-rechts"), QStringLiteral("plus-vor-minus"),
        QStringLiteral("klammern-uebersehen"), QStringLiteral("minus-mal-minus"),
        QStringLiteral("minus-minus"), QStringLiteral("vorzeichen"),
        QStringLiteral("zwei-minus-plus"), QStringLiteral("betraege-addiert"),
        QStringLiteral("minus-umgedreht"), QStringLiteral("minus-mal-plus")};
    return ids;
}

QStringList rulesPossibleIn(const Term& task) {
    QStringList ids;
    for (const int number : resultcode::possibleRules(task))
        ids << resultRuleIds()[number];
    return ids;
}

} // namespace rechnolo::tasks
