// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the pupil's working leaves the worked solution, and the sentence that says so.
#include "daten.h"
#include "schritte.h"

namespace rechnolo::tasks {

Abweichung Rechnung::Data::where(const Regel& rule, const std::vector<int>& set) const {
    // The first place at which the pupil's working leaves the right one. A set of every place of
    // a rule may hold places where the rule changes nothing, such as a minus in front of a
    // bracket whose value is positive; up to the first place that changes something the pupil
    // works right, so that place's operands are the right ones. A bracket left out inside
    // another that is left out too may change nothing in the sum around it: the outer one shows
    // the difference.
    for (const int place : set) {
        Abweichung a = at(rule, set, place);
        if (a.hatte != a.richtig) return a;
    }
    return at(rule, set, set.front());
}

Abweichung Rechnung::Data::at(const Regel& rule, const std::vector<int>& set, int place) const {
    const Place& p = places[static_cast<std::size_t>(place)];
    Abweichung a;
    a.schritt = p.line;
    std::string rechnung;
    const auto item = static_cast<std::size_t>(p.item);
    switch (p.art) {
    case Subtraktion:
    case Addition:
    case Produkt: {
        // The first place: everything worked before it was right, so were its operands.
        const char32_t op = p.art == Produkt ? middleDot : p.art == Addition ? U'+' : U'-';
        const std::int64_t x = trace.itemLeft[item];
        const std::int64_t y = trace.itemRight[item];
        a.richtig = *Reckoner::rightOf(op, x, y);
        a.hatte = rule.wirkung ? rule.wirkung(op, x, y).value_or(a.richtig) : a.richtig;
        rechnung = std::to_string(x) + opText(op) + operand(y);
        break;
    }
    case MinusVor: {
        const std::int64_t v = trace.negOperand[static_cast<std::size_t>(p.node)];
        a.richtig = -v;
        a.hatte = rule.wirkung ? rule.wirkung(0, v, 0).value_or(a.richtig) : a.richtig;
        rechnung = "-" + operand(v);
        break;
    }
    case PunktNachStrich:
    case PlusNachMinus:
    case Klammer: {
        // The sum or bracket that holds the place, as the line before shows it.
        const int sum = p.art == Klammer ? holder[static_cast<std::size_t>(p.node)] : p.node;
        std::vector<std::uint8_t> active(places.size(), 0);
        for (int s : set)
            active[static_cast<std::size_t>(s)] = 1;
        a.richtig = Reckoner(tree, index, nullptr, nullptr).node(sum).value_or(0);
        a.hatte = Reckoner(tree, index, &rule, active.data()).node(sum).value_or(0);
        Worker worker(tree, nullptr);
        bool overflow = false;
        for (int line = 1; line < p.line && worker.step(overflow); ++line) {
        }
        rechnung = worker.print(sum);
        break;
    }
    case Ergebnis:
        a.richtig = value;
        a.hatte = -value;
        break;
    }
    a.satz = rechnung.empty() ? "Hier: Das Ergebnis ist " + std::to_string(a.richtig) + ", nicht " +
                                    std::to_string(a.hatte) + "."
                              : "Hier: " + rechnung + " ergibt " + std::to_string(a.richtig) +
                                    ", nicht " + std::to_string(a.hatte) + ".";
    a.rechnung = std::move(rechnung);
    return a;
}

} // namespace rechnolo::tasks
