// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The term as the engine holds it, shared by its parts: the tree the reader makes, and the
// arithmetic within the program's range. Internal to the engine.
#pragma once

#include "tasks/loesungsweg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks::rechnung {

inline constexpr char32_t middleDot = 0x00B7;
inline constexpr std::string_view blank = " "; // before a number a step made, after an operator

// The term as a tree. Nodes live in one table and refer to each other by index, so the steps can
// replace a part of the term in place. A bracket that holds only a number, such as the "(-2)" an
// operand is written with, is read as that number: it holds no operation and is never a step.
// A minus with nothing to its left in front of a number that is not negative is that number's
// sign; only a minus in front of a negative number or in front of a bracket is a node of its own.

enum class Kind { Number, Negation, Bracket };

struct Item {
    char32_t op = 0;         // the operator before the operand; none (0) for the first one
    std::string_view opLead; // the blanks before the operator
    std::string_view lead;   // the blanks before the operand
    int node = -1;
    int id = -1;        // numbers the items of the term, so places and steps can name them
};

struct Node {
    Kind kind = Kind::Number;
    std::int64_t value = 0;  // Number
    int child = -1;          // Negation: the negative number or the bracket after the minus
    std::string_view gap;    // Negation: the blanks between the minus and what it negates
    std::vector<Item> items; // Bracket, and the whole term, which is a bracket without "(" ")"
    std::string_view closeLead; // Bracket: the blanks before ")"; the term: its trailing blanks
    // How the steps print a node: as long as nothing in it was worked out, exactly its text in
    // the term (irregular blanks as they stand); a node that a step made is printed as the
    // generator writes numbers, and a node that holds one is put together from its parts. The
    // texts are views into the term, which outlives the tree.
    std::string_view source;
    bool untouched = true;
    bool made = false;
};

using Tree = std::vector<Node>; // the whole term is node 0

// The result of an arithmetic operation; nothing when it leaves the program's range.
using Value = std::optional<std::int64_t>;

inline Value checked(std::int64_t v) {
    if (v > groessterBetrag || v < -groessterBetrag) return std::nullopt;
    return v;
}
inline Value add(Value a, Value b) {
    std::int64_t r;
    if (!a || !b || __builtin_add_overflow(*a, *b, &r)) return std::nullopt;
    return checked(r);
}
inline Value sub(Value a, Value b) {
    std::int64_t r;
    if (!a || !b || __builtin_sub_overflow(*a, *b, &r)) return std::nullopt;
    return checked(r);
}
inline Value mul(Value a, Value b) {
    std::int64_t r;
    if (!a || !b || __builtin_mul_overflow(*a, *b, &r)) return std::nullopt;
    return checked(r);
}
inline Value neg(Value a) {
    if (!a) return std::nullopt;
    return -*a; // within range: the range is symmetric
}

// A number as the generator writes an operand after an operator: negative ones in brackets.
std::string operand(std::int64_t v);
// An operator with a blank on each side.
std::string opText(char32_t op);

} // namespace rechnolo::tasks::rechnung
