// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a term into the tree.
#pragma once

#include "baum.h"

#include <string>
#include <string_view>

namespace rechnolo::tasks::rechnung {

struct Gelesen {
    Tree tree;         // empty when the text is no term
    std::string error; // the reason, in German; empty when the term was read
    int items = 0;     // how many operands the term has, each with its operator
};

// Reads a term as the generator writes it, "*" and "×" read as "·" (see timesSigns). The
// tree's texts are views into `term`, which must outlive it.
Gelesen lesen(std::string_view term);

// A keyboard's "*" and the sign "×" as the program's "·"; bytes that are no UTF-8 as U+FFFD.
std::string timesSigns(std::string_view text);

} // namespace rechnolo::tasks::rechnung
