// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regeln.h"

#include "tasks/loesungsweg.h"

#include <array>
#include <cstdlib>
#include <string>

namespace rechnolo::tasks {

namespace {

// The wrong rules. Each does its arithmetic at a place from the values the pupil has there; a
// rule that does not change that operation gives nothing, and the right result stands.

using Result = std::optional<std::int64_t>;

// An op of 0 stands for a minus with nothing to its left; a is then the value behind it, and b is
// not read. Both cases act as if one of the two signs were missing. An empty result tells the
// caller that this rule leaves the operation as it is.
Result minusMinus(char32_t op, std::int64_t a, std::int64_t b) {
    if (op == 0) return a < 0 ? Result(a) : std::nullopt; // -(-3) left at -3
    // Adding the negative b subtracts its amount: 5 + (-2) gives 3, where the right value is 7.
    if (op == U'-' && b < 0) return a + b;                // 5 - (-2) taken as 5 - 2
    return std::nullopt;
}

// The operator goes unread because the rule's row lists Produkt as its only kind of place. For -2
// and -3 the product 6 is negated to -6. A zero factor fails the tests for negative numbers, so
// such a product stays right.
Result minusMalMinus(char32_t, std::int64_t a, std::int64_t b) {
    return a < 0 && b < 0 ? Result(-(a * b)) : std::nullopt;
}

// The two cases differ in the sign of b, so each needs its own formula to reach the sum of the
// amounts: -(-3 + -5) and -(-3) + 5 are both 8. Taking away a negative number matches neither and
// gives nothing here.
Result zweiMinusPlus(char32_t op, std::int64_t a, std::int64_t b) {
    if (op == U'+' && a < 0 && b < 0) return -(a + b); // -3 + (-5) taken as 8
    if (op == U'-' && a < 0 && b > 0) return -a + b;   // -3 - 5 taken as 8
    return std::nullopt;
}

// Turning b around first lets a subtraction of a negative number go through the same tests as a
// plain sum. For -3 - (-5), b becomes 5 and the result is -(3 + 5) = -8 instead of 2. Subtracting
// zero or a positive number leaves at the second branch.
Result betraegeAddiert(char32_t op, std::int64_t a, std::int64_t b) {
    // A minus in front of a negative number leaves a sum behind: -3 - (-5) is -3 + 5.
    if (op == U'-' && b < 0)
        b = -b;
    else if (op != U'+')
        return std::nullopt;
    // Zero counts as not negative in the sign comparison, so -9 + 0 would pass as mixed signs. It
    // has to be excluded by itself, since -(9 + 0) is already the right value and the rule would
    // change nothing.
    if ((a < 0) == (b < 0) || a == 0 || b == 0) return std::nullopt;
    return -(std::llabs(a) + std::llabs(b)); // -9 + 2 taken as -11
}

// Equal numbers are left out because both orders give 0. A zero on the left does count: 0 - 5 is
// taken as 5.
Result minusUmgedreht(char32_t op, std::int64_t a, std::int64_t b) {
    return op == U'-' && 0 <= a && a < b ? Result(b - a) : std::nullopt; // 3 - 8 taken as 5
}

// The signs must differ and neither factor may be zero: -3 · 0 would pass the sign comparison
// alone, yet its product has no sign to lose. For -3 · 4 the amount of -12 gives 12.
Result minusMalPlus(char32_t, std::int64_t a, std::int64_t b) {
    return (a < 0) != (b < 0) && a != 0 && b != 0 ? Result(std::llabs(a * b)) : std::nullopt;
}

// Adding a rule is one row here. The order is the order in which rules that explain an answer
// equally well are listed. Rows are only ever appended: a rule's place is its number in the
// result codes teachers already hold (tasks/resultcode.h).
const std::array<Regel, 10> regelTabelle{{
    {"links-nach-rechts", "Punkt vor Strich",
     "jedes Produkt, das in seiner Klammer oder ganz außen hinter einem „+“ oder „-“ steht",
     "rechnet von links nach rechts: erst das Plus oder Minus vor dem Produkt, dann mal",
     "Punkt vor Strich: erst malnehmen, dann plus und minus.", "1 - 2 · 3 = -1 · 3 = -3",
     PunktNachStrich, nullptr, false},
    {"plus-vor-minus", "Plus und Minus von links nach rechts",
     "jedes „+“, links von dem in derselben Klammer ein „-“ zwischen zwei Zahlen steht",
     "rechnet das Plus vor dem Minus links davon",
     "Plus und Minus sind gleich stark: rechne sie von links nach rechts.",
     "10 - 2 + 3 = 10 - 5 = 5", PlusNachMinus, nullptr, false},
    {"klammern-uebersehen", "Klammern zuerst", "jede Klammer, in der gerechnet wird",
     "lässt die Klammer weg; ein Minus davor gilt nur der ersten Zahl darin",
     "Klammern zuerst: rechne erst aus, was in der Klammer steht.",
     "3 - 2 · (4 - 1) = 3 - 8 - 1 = -6", Klammer, nullptr, false},
    {"minus-mal-minus", "Minus mal Minus", "jedes Produkt zweier negativer Zahlen",
     "nimmt das Produkt negativ", "Minus mal Minus ergibt Plus.", "-2 · (-3) = -6", Produkt,
     minusMalMinus, false},
    {"minus-minus", "Minus vor einer negativen Zahl",
     "jede Subtraktion einer negativen Zahl und jedes Minus vor einer Klammer, deren Wert "
     "negativ ist",
     "zieht nur den Betrag ab oder lässt das Minus vor der Klammer weg",
     "Minus vor einer negativen Zahl ergibt Plus: 5 - (-2) = 7.", "5 - (-2) = 3",
     Subtraktion | MinusVor, minusMinus, false},
    {"vorzeichen", "das Vorzeichen", "das Ergebnis", "schreibt es mit dem anderen Vorzeichen",
     "Die Zahl stimmt, aber das Vorzeichen nicht.", "2 · 3 - 1 = -5", Ergebnis, nullptr, true},
    {"zwei-minus-plus", "Minus plus Minus",
     "jede Summe zweier negativer Zahlen und jede Subtraktion einer positiven Zahl von einer "
     "negativen",
     "nimmt das Ergebnis positiv: -a + (-b) und -a - b als a + b",
     "Zwei Minus beim Plus und Minus ergeben kein Plus: -3 + (-5) = -8 und -3 - 5 = -8.",
     "-3 + (-5) = 8, -3 - 5 = 8", Addition | Subtraktion, zweiMinusPlus, false},
    {"betraege-addiert", "Plus mit einer negativen Zahl",
     "jede Summe einer negativen und einer positiven Zahl, auch die Summe, die ein Minus vor "
     "einer negativen Zahl hinterlässt (-3 - (-5) ist -3 + 5)",
     "addiert die Beträge und behält das Minus",
     "Bei Plus und Minus gemischt ziehst du die kleinere Zahl von der größeren ab: -9 + 2 = -7.",
     "-9 + 2 = -11", Addition | Subtraktion, betraegeAddiert, false},
    {"minus-umgedreht", "kleine minus große Zahl",
     "jede Subtraktion a - b mit 0 ≤ a < b", "rechnet b - a",
     "Ziehst du eine größere Zahl ab, wird das Ergebnis negativ: 3 - 8 = -5.", "3 - 8 = 5",
     Subtraktion, minusUmgedreht, false},
    {"minus-mal-plus", "Minus mal Plus",
     "jedes Produkt einer negativen und einer positiven Zahl", "nimmt das Produkt positiv",
     "Minus mal Plus ergibt Minus: -3 · 4 = -12.", "-3 · 4 = 12", Produkt, minusMalPlus, false},
}};

} // namespace

namespace rechnung {

// Compares the whole ID, case included, with each row in turn. Callers must test for a negative
// result before they use it as an index, as the cast to std::size_t would turn -1 into a huge
// number.
int regelIndex(std::string_view id) {
    for (std::size_t r = 0; r < regelTabelle.size(); ++r)
        if (id == regelTabelle[r].id) return static_cast<int>(r);
    return -1;
}

} // namespace rechnung

// The span looks into the constant table, so it stays valid as long as the program runs. Its row
// numbers are the ones regelIndex gives, and Rechnung keeps its lists of places per rule under the
// same numbers; the three must stay in step.
std::span<const Regel> regeln() {
    return regelTabelle;
}

// The pointer leads into the table itself, so the caller does not own it and must not free it. An
// unknown ID gives nullptr, which callers have to test for.
const Regel* regel(std::string_view id) {
    const int r = rechnung::regelIndex(id);
    return r < 0 ? nullptr : &regelTabelle[static_cast<std::size_t>(r)];
}

// The IDs stand in table order, so an entry's position is also its rule's index.
const std::vector<std::string>& fehlerIds() {
    // The list is built on the first call and kept, which lets the function hand out a reference
    // that stays valid. A row added to the table appears here without further work.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        for (const Regel& r : regelTabelle)
            list.emplace_back(r.id);
        return list;
    }();
    return ids;
}

// An unknown ID gives an empty string, so callers need no null test of their own. The text is a
// copy, independent of the table.
std::string hinweis(std::string_view id) {
    const Regel* r = regel(id);
    return r ? std::string(r->hinweis) : std::string();
}

// Names no rule and so takes no ID: the text fits a wrong answer whatever its cause.
std::string neutralerHinweis() {
    return "Vergleiche deine Rechnung Schritt für Schritt mit dem Lösungsweg.";
}

} // namespace rechnolo::tasks
