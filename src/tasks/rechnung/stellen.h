// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The places of a term where a wrong rule can be applied, and what the steps did there.
#pragma once

#include "baum.h"
#include "tasks/loesungsweg.h"

#include <cstdint>
#include <vector>

namespace rechnolo::tasks::rechnung {

// The places of a term.

struct Place {
    Stellenart art;
    int node = -1;     // Klammer, MinusVor: the bracket or the minus; else the bracket holding the item
    int item = -1;     // the item whose operator it is (PunktNachStrich: the product's first factor)
    int lineItem = -1; // the item whose operator shows the result (PunktNachStrich: the first "·")
    int line = 0;      // the step line that shows the result of the operation
    int order = 0;     // when the operation was done; places on one line keep that order
};

// The places each part of the term has, by item id and by node; -1 for none.
struct PlaceIndex {
    std::vector<int> op;      // by item id: the operator before the item (Subtraktion, Addition, Produkt)
    std::vector<int> run;     // by item id: the product starting at the item (PunktNachStrich)
    std::vector<int> plus;    // by item id: PlusNachMinus
    std::vector<int> minus;   // by node: MinusVor
    std::vector<int> bracket; // by node: Klammer
    int result = -1;

    // Sized for a term, with no place yet.
    PlaceIndex(int items = 0, std::size_t nodes = 0)
        : op(static_cast<std::size_t>(items), -1), run(op), plus(op), minus(nodes, -1),
          bracket(minus) {}
};

// What the steps did, for the places: the line on which each operation shows its result and
// the right values it was done on.
struct Trace {
    std::vector<int> itemStep;            // by item id: the line of the operator before the item
    std::vector<std::int64_t> itemLeft;   // by item id: the operands of that operator
    std::vector<std::int64_t> itemRight;
    std::vector<int> nodeStep;            // by node: the line where a bracket goes or a minus is done
    std::vector<std::int64_t> negOperand; // by node: what a minus with nothing to its left negated
    // The order in which the operations were done, by item id and by node. One line can do
    // several: its operation, then the brackets it leaves holding one number and a minus in front
    // of such a bracket, from the inside out.
    std::vector<int> itemOrder;
    std::vector<int> nodeOrder;
    int done = 0;
};

} // namespace rechnolo::tasks::rechnung
