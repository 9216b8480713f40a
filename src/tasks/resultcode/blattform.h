// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a sheet allows in a result code: the rules that can stand in each of its tasks, the
// outcomes of one wrong task, and how many results a sheet has with so many tasks wrong.
#pragma once

#include "grosszahl.h"
#include "tasks/resultcode.h"
#include "tasks/terms.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rechnolo::tasks::resultcode {

// Ordered lists of j distinct rules out of r.
inline std::uint32_t arrangements(int r, int j) {
    std::uint32_t n = 1;
    for (int i = 0; i < j; ++i)
        n *= static_cast<std::uint32_t>(std::max(r - i, 0));
    return n;
}

// The outcomes of a wrong task with r possible rules: no rule, then one, two, three in order.
// Here, not in blattform.cpp, so that the length bound of the codes folds it into a constant.
inline std::uint32_t wrongOutcomes(int r) {
    std::uint32_t n = 0;
    for (int j = 0; j <= maxResultRules; ++j)
        n += arrangements(r, j);
    return n;
}

struct SheetShape {
    std::vector<std::vector<int>> rules; // per task
    std::vector<std::uint32_t> wrong;    // per task: W
};

// The rules per task and their outcomes, for the sheet with these tasks, from the first
// `ruleList` rules of resultRuleIds() (rules past its end stand nowhere).
SheetShape shapeOf(const std::vector<Term>& tasks, int ruleList);

// The length of this program's rule list.
int ruleListLength();

// How many results the tasks from some task on have with exactly j of them wrong: coefficient
// j of the product of (1 + W x) over those tasks. The row starts with every task and drops them
// from the front, dividing by (1 + W x), so that a code is written and read front to back with
// one row of numbers, not a table of one row per task (for 200 tasks, 40,000 numbers each
// time).
class WaysRow {
  public:
    // Every task of the sheet, for up to `most` wrong.
    WaysRow(const SheetShape& shape, int most);
    const Big& operator[](int wrong) const { return counts_[static_cast<std::size_t>(wrong)]; }
    // Drops the next task; from now on no more than `most` wrong are asked for.
    void dropFront(int most);

  private:
    const SheetShape& shape_;
    std::size_t next_ = 0;
    std::vector<Big> counts_;
};

// The number of one wrong task's outcome among its W, and back.
std::uint32_t outcomeIndex(const std::vector<int>& possible, const std::vector<int>& chosen);
std::vector<int> outcomeRules(const std::vector<int>& possible, std::uint32_t index);

} // namespace rechnolo::tasks::resultcode
