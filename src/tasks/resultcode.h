// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's result code: which sheet of a class set was done and, for every task in order,
// right, or wrong with the rules the diagnosis named (up to its first three, in its order), or
// wrong with none. It holds nothing else: no name, no time, nothing typed. The teacher reads a
// class's codes with rechnolo-klasse (tasks/klasse.h). The exact form is in
// resultcode/schreiben.cpp and in man rechnolo-klasse.
#pragma once

#include "tasks/sheetcode.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks {

struct Diagnose;

// Rules kept per wrong task.
inline constexpr int maxResultRules = 3;

// One task's outcome.
struct TaskResult {
    bool right = true;
    std::vector<std::string>
        rules; // when wrong: up to maxResultRules rule IDs, best first; may be empty
    friend bool operator==(const TaskResult&, const TaskResult&) = default;
};

// The outcome a diagnosis gives a task: right, or wrong with its first rules.
TaskResult taskResult(const Diagnose& diagnose);

// The rule IDs in the order of their numbers in codes: the engine's list (fehlerIds()). A rule
// keeps its number for good; a new rule is appended, and a code names the length of the list it
// was written with, so that a reader with another list does not misread it.
const std::vector<std::string>& resultRuleIds();

// The code as shown, groups of four joined by hyphens, e.g. "7K3P-QQ2A-B9XZ". `sheet` is the
// sheet that was done (its variant goes into the code; box, count and seed into the check);
// `results` has one entry per task of that sheet (sheet.count of them). Rules unknown to
// resultRuleIds() or that cannot stand in that task (no place for them in the term) are left
// out. Empty when the results do not fit the sheet.
std::string formatResultCode(const SheetCode& sheet, std::span<const TaskResult> results);
// The same for tasks already drawn (drawVariant(sheet)), to save drawing them again.
std::string formatResultCode(const SheetCode& sheet, const std::vector<Term>& tasks,
                             std::span<const TaskResult> results);

struct ResultReading {
    int variant = -1;                 // the variant of the class set, when read
    std::vector<TaskResult> results;  // one per task, when read
    // empty when read; otherwise a German sentence saying why, quoting the text
    std::string problem;
    // The length of the rule list the code was written with: when read, and when refused for a
    // longer list than this program's (a newer version's code); 0 otherwise.
    int ruleList = 0;
    bool ok() const { return problem.empty(); }
};

// Reads a result code of the class set of `classSet` (box, count and seed; its variant is not
// looked at). Case, blanks and hyphens do not matter. `variants` > 0 limits the variants a code
// may name (a set of that many sheets); 0 allows every variant. A code written with a shorter
// rule list (an older version) is read with that part of the list; one written with a longer
// list is refused in words that say so.
ResultReading readResultCode(const SheetCode& classSet, std::string_view text, int variants = 0);

// The rule list's length when codes began; codes written with it have the form they always had.
inline constexpr int firstRuleListLength = 10;

// For tests: writing and reading as a version of the program whose rule list had
// `ruleListLength` rules (from firstRuleListLength on) would; rules beyond resultRuleIds() stand
// in no task.
std::string formatResultCodeForRuleList(const SheetCode& sheet, const std::vector<Term>& tasks,
                                        std::span<const TaskResult> results, int ruleListLength);
ResultReading readResultCodeForRuleList(const SheetCode& classSet, std::string_view text,
                                        int variants, int ruleListLength);

// The rules that can stand in a wrong answer to this task, in the order of resultRuleIds(): those
// that change its value at some set of their places. A code keeps only these.
std::vector<std::string> rulesPossibleIn(const Term& task);

// The length (without hyphens) of the longest code of this sheet with at most `wrongTasks` wrong
// tasks, over all variants.
int longestResultCode(const std::vector<Term>& tasks, int wrongTasks);

// The shortest and the longest length (without hyphens) a result code of any sheet can have.
inline constexpr int minResultCodeLength = 8;
int maxResultCodeLength(int taskCount);

} // namespace rechnolo::tasks
