// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a term into the tree.
#pragma once

#include "baum.h"

namespace rechnolo::tasks::rechnung {

struct Gelesen {
    Tree tree;      // empty when the text is no term
    QString error;  // the reason, in German; empty when the term was read
    int items = 0;  // how many operands the term has, each with its operator
};

// Reads a term as the generator writes it, "*" and "×" read as "·" (see timesSigns).
Gelesen lesen(const QString& term);

// A keyboard's "*" and the sign "×" as the program's "·".
QString timesSigns(QString text);

} // namespace rechnolo::tasks::rechnung
