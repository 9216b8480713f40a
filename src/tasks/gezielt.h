// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Practice of the rule a pupil missed (rechnolo --gezielt): a wrong answer whose mistake names a
// rule opens practice for it; practice rows, every second new row, carry terms on which that
// rule changes the value, mixed in among the normal rows; three right answers in a row on them
// close the rule, and ten practice rows without that hand it over to the teacher. It also counts,
// with or without --gezielt, how often each rule was the first one named. Plain data and
// functions on terms; the window asks before each row and tells after each judged answer.
#pragma once

#include "tasks/terms.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks {

using Boxes = std::array<bool, 4>; // the ticked difficulty boxes, box 1 first

// Whether some template of the ticked boxes has terms on which the rule, applied at all its
// places, changes the value.
bool uebbar(const Boxes& boxes, std::string_view id);

// A term of the ticked boxes on which the rule, at all its places, changes the value: drawn
// from the generator (runtime::Random) up to `versuche` times. When none comes, nothing, and
// `letzte` holds the last term drawn, which the row then shows as a normal task.
std::optional<Term> uebungsaufgabe(const Boxes& boxes, std::string_view id, int versuche,
                                   Term& letzte);
inline constexpr int uebungsversuche = 200;

class Gezielt {
  public:
    // Three right answers in a row on practice rows close a rule; after ten practice rows it
    // closes anyway.
    static constexpr int sitzt = 3;
    static constexpr int hoechstens = 10;

    // What a judged answer changed.
    struct Nachricht {
        std::string fehler; // the first named rule, when the answer was wrong and named one
        int wieOft = 0;   // how often that rule was the first named, this answer included
        std::string geoeffnet;    // the rule this answer opened practice for
        std::string weiterGeuebt; // the open rule, named again: its practice goes on
        std::string sitztJetzt;   // the rule closed by three right answers in a row
        std::string lehrer;       // the rule closed after its tenth practice row
    };

    explicit Gezielt(bool an = false) : an_(an) {}
    bool an() const { return an_; }

    // Before a new row: the rule whose practice row it is to be, or empty for a normal row.
    std::string faellig(const Boxes& boxes) const;
    // After the row is written: whether it became a practice row for the rule faellig named.
    void geschrieben(bool uebungszeile);
    // After an answer is judged: on a practice row or not, right or not, with its named
    // mistakes (best first).
    Nachricht gewertet(bool uebungszeile, bool richtig, const std::vector<std::string>& fehler);

    const std::string& offen() const { return offen_; }
    // The rules named first for an earlier mistake of this run: the diagnosis puts them first
    // among equally small explanations.
    // The order is that of the IDs, which the diagnosis does not look at.
    std::vector<std::string> frueher() const;

  private:
    bool an_;
    std::string offen_;   // the rule being practised; empty when none
    int folge_ = 0;       // right answers in a row on its practice rows
    int zeilen_ = 0;      // its practice rows written so far
    bool dran_ = false;   // the next new row is to be a practice row
    std::set<std::string, std::less<>>
        abgegeben_; // closed after ten practice rows: not opened again
    std::map<std::string, int, std::less<>> anzahl_; // how often each rule was the first named
};

} // namespace rechnolo::tasks
