// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution of a term and the likely mistake behind a wrong answer: the term read once
// as the generator writes it, its value worked out one operation a line, the wrong rules a pupil
// may hold, each at the places of the term where it can be applied, and the term in spoken words
// for screen readers. Plain C++: text is UTF-8 in std::string.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks {

// The worked solution of one term as the generator writes it.
struct Loesungsweg {
    std::string error; // empty when the term was read; otherwise a short German reason
    std::int64_t value = 0;
    std::vector<std::string>
        steps; // steps[0] is the term exactly as given, the last line is the value's text
    std::string
        spoken; // the term in spoken German ("minus 3 minus Klammer auf minus 2 Klammer zu mal 4")
};

// ---------------------------------------------------------------------------------------------
// The wrong rules.

// The kinds of place in a term where a wrong rule can be applied. A rule names one or more.
enum Stellenart : unsigned {
    Subtraktion = 1u << 0,    // each binary "-", between what stands before it and the product after it
    Addition = 1u << 1,       // each binary "+", likewise
    Produkt = 1u << 2,        // each "·", between the product so far and the next factor
    MinusVor = 1u << 3,       // each minus with nothing to its left, in front of a negative number or a bracket
    PunktNachStrich = 1u << 4, // each product that stands after a "+" or "-" in its bracket or at the top
    PlusNachMinus = 1u << 5,  // each "+" with a binary "-" to its left in the same bracket
    Klammer = 1u << 6,        // each bracket that holds an operation
    Ergebnis = 1u << 7,       // the final result, once
};

// The pupil's result of one operation at a place of the rule, from the values the pupil has
// there: a op b for a binary place (op is U'+', U'-' or the middle dot U+00B7), or the minus in
// front of v (op is 0, a = v, b unused). Nothing where the rule does not change that operation.
using Wirkung = std::optional<std::int64_t> (*)(char32_t op, std::int64_t a, std::int64_t b);

struct Regel {
    const char* id;        // fixed, other programs rely on it
    const char* kurzname;  // for sentences such as "Minus mal Minus sitzt jetzt."
    const char* stellen;   // where the rule can be applied, in German (the manual page says it too)
    const char* tut;       // what the pupil does at such a place, in German
    const char* hinweis;   // what the window says to the pupil
    const char* beispiel;  // a worked example of the wrong rule
    unsigned arten;        // Stellenart flags
    // The arithmetic places (Subtraktion, Addition, Produkt, MinusVor) go through this; the other
    // kinds change the order of working, which the engine does itself. Null for those rules.
    Wirkung wirkung;
    // A catch-all: it names only the result's sign, which a specific rule may explain as well.
    // On a tie the specific rule comes first, and a catch-all opens no practice of its own.
    bool auffang;
};

// Every wrong rule, in the order in which equal findings are listed.
std::span<const Regel> regeln();
// The rule with this ID, or null.
const Regel* regel(std::string_view id);
// The IDs of regeln(), in that order.
const std::vector<std::string>& fehlerIds();
// The German hint for one ID (empty for an unknown ID).
std::string hinweis(std::string_view id);

// The line shown for a wrong answer that no rule explains.
std::string neutralerHinweis();

// ---------------------------------------------------------------------------------------------
// A term read once.
//
// Steps are counted as indices into Rechnung::steps(), from 0: step 0 is the term as given. A
// place's step is the line that shows its result, the line before still shows the operation.

// One named mistake: a rule and the smallest set of its places that gives the answer (on a tie,
// the set whose first place comes first in the worked solution).
struct Befund {
    std::string id;
    std::vector<int> stellen; // indices into Rechnung::stellen(id), in the order of the steps
    int schritt = 0;          // the step showing the first place's result
};

// Where the pupil's working leaves the worked solution, for the first named mistake.
struct Abweichung {
    int schritt = 0;         // the step that shows the place's result
    std::int64_t hatte = 0;  // what the pupil had there
    std::int64_t richtig = 0; // the right result there
    std::string rechnung; // the operation, sum or bracket there, written as in the steps; empty for
                          // the final result
    std::string satz;     // "Hier: -3 - (-3) ergibt 0, nicht -6."
};

struct Diagnose {
    bool richtig = false;     // the answer is the value's text
    std::vector<std::string> fehler; // the IDs of every rule that explains the answer, best first
    std::vector<Befund> befunde; // the same with their places
    std::vector<std::string>
        hinweise; // empty when right; else the hints of the first two, or the neutral line
    std::optional<Abweichung> wo; // for the first named mistake
};

class Rechnung {
  public:
    explicit Rechnung(std::string_view term);
    ~Rechnung();
    Rechnung(const Rechnung&);
    Rechnung& operator=(const Rechnung&);

    const std::string& term() const;
    // Empty when the term was read and worked out; otherwise a short German reason.
    const std::string& error() const;
    std::int64_t value() const;
    // steps()[0] is the term as given, the last line the value's text.
    const std::vector<std::string>& steps() const;
    std::string spoken() const;
    Loesungsweg loesungsweg() const;

    // The places of a rule in this term, in the order of the worked solution: for each, the
    // 0-based index of the step line that shows its result. Empty for an unknown ID.
    std::vector<int> stellen(std::string_view id) const;
    // The value a pupil gets who applies the rule at the given places (indices into stellen(id))
    // and works right everywhere else; nothing when that leaves the program's range, the term
    // cannot be read or the ID is unknown.
    std::optional<std::int64_t> wertMit(std::string_view id, std::span<const int> stellen) const;
    // The same at every place of the rule: the rule as a pupil holds it throughout.
    std::optional<std::int64_t> fehlerWert(std::string_view id) const;

    // The verdict, the named mistakes, the hints and where the working went wrong. Only the plain
    // decimal text of a whole number is diagnosed; any other wrong text gets the neutral line. A
    // rule is named when some set of its places gives the answer; for an answer that is also a
    // slip of the pen (versehen), only when a single place or all its places give it. `frueher`
    // are the rules behind this pupil's earlier mistakes: among equally small explanations they
    // come first.
    Diagnose diagnose(std::string_view antwort, const std::vector<std::string>& frueher = {}) const;

    // How many sets of places one rule's search tries at most; a rule with more places than
    // this allows in full is searched by growing set size until the budget is spent, and its full
    // set is always tried.
    static constexpr int suchgrenze = 4096;

  private:
    struct Data;
    std::shared_ptr<const Data> d_;
};

// Reads the term and works it out step by step.
Loesungsweg loesungsweg(std::string_view term);

// The slips of the pen for a value: off by 1, 2 or 10 either way, or two neighbouring digits
// swapped (not the value itself, and no number with a leading zero).
std::vector<std::int64_t> versehen(std::int64_t value);
bool istVersehen(std::int64_t value, std::int64_t answer);

// The term in spoken words, read without working it out; nothing when it cannot be read.
std::optional<std::string> gesprochen(std::string_view term);

// Largest amount of any number or intermediate result the engine accepts (the program's numbers
// are signed 32-bit), and the longest term it reads.
inline constexpr std::int64_t groessterBetrag = 2147483647;
inline constexpr int laengsterTerm = 1000;
inline constexpr int tiefsteKlammer = 100;

} // namespace rechnolo::tasks
