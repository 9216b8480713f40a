// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/gezielt.h"

#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"

#include <algorithm>
#include <mutex>

namespace rechnolo::tasks {

namespace {

// Whether the rule changes the value of this term, applied at all its places.
bool aendert(const Term& term, std::string_view id) {
    const std::optional<std::int64_t> falsch = Rechnung(term.text).fehlerWert(id);
    return falsch && *falsch != term.value;
}

// For each template, the rules that change the value of some of its terms. Found once over a
// fixed set of operand pools from a generator of its own, so the program's draws stay as they
// are; 200 pools a template find every rule that changes a template's value in one pool of
// twenty or more.
const std::array<std::set<std::string, std::less<>>, templateCount + 1>& aenderbar() {
    static std::array<std::set<std::string, std::less<>>, templateCount + 1> table;
    static std::once_flag once;
    std::call_once(once, [] {
        runtime::Generator random(20261217u);
        for (int pool = 0; pool < 200; ++pool) {
            Pool zahl{};
            PoolText zahltext;
            drawOperands(zahl, zahltext, random);
            for (int n = 1; n <= templateCount; ++n) {
                const Term term = makeTerm(n, zahl, zahltext);
                for (const std::string& id : fehlerIds())
                    if (!table[static_cast<std::size_t>(n)].contains(id) && aendert(term, id))
                        table[static_cast<std::size_t>(n)].insert(id);
            }
        }
    });
    return table;
}

} // namespace

bool uebbar(const Boxes& boxes, std::string_view id) {
    const auto [first, last] = templateRange(boxes);
    for (int n = first; n <= last; ++n)
        if (aenderbar()[static_cast<std::size_t>(n)].contains(id)) return true;
    return false;
}

std::optional<Term> uebungsaufgabe(const Boxes& boxes, std::string_view id, int versuche,
                                   Term& letzte) {
    for (int i = 0; i < versuche; ++i) {
        letzte = nextTask(boxes);
        if (aendert(letzte, id)) return letzte;
    }
    return std::nullopt;
}

std::string Gezielt::faellig(const Boxes& boxes) const {
    if (!an_ || offen_.empty() || !dran_) return {};
    // A box that cannot practise the rule lets it wait; the rows are normal meanwhile.
    if (!uebbar(boxes, offen_)) return {};
    return offen_;
}

void Gezielt::geschrieben(bool uebungszeile) {
    if (!an_ || offen_.empty()) return;
    if (uebungszeile) {
        ++zeilen_;
        dran_ = false;
    } else {
        // After a normal row the next is a practice row again; a practice row that could not
        // be drawn, or a box that cannot practise, leaves it due.
        dran_ = true;
    }
}

Gezielt::Nachricht Gezielt::gewertet(bool uebungszeile, bool richtig,
                                     const std::vector<std::string>& fehler) {
    Nachricht n;
    if (!richtig && !fehler.empty()) {
        n.fehler = fehler.front();
        n.wieOft = ++anzahl_[n.fehler];
    }
    if (!an_) return n;

    if (!offen_.empty()) {
        const bool genannt =
            !richtig && std::find(fehler.begin(), fehler.end(), offen_) != fehler.end();
        if (genannt || (uebungszeile && !richtig)) folge_ = 0;
        if (genannt) n.weiterGeuebt = offen_;
        if (uebungszeile && richtig && ++folge_ == sitzt) {
            n.sitztJetzt = offen_;
            offen_.clear();
        } else if (uebungszeile && zeilen_ >= hoechstens) {
            n.lehrer = offen_;
            abgegeben_.insert(offen_);
            offen_.clear();
        }
        if (!n.sitztJetzt.empty() || !n.lehrer.empty()) {
            n.weiterGeuebt.clear();
            folge_ = 0;
            zeilen_ = 0;
            dran_ = false;
        }
        return n; // one rule at a time: another named now opens later, if it comes again
    }
    if (richtig) return n;
    // The first named rule that points at an operation; a catch-all points at none.
    for (const std::string& id : fehler) {
        if (const Regel* r = regel(id); !r || r->auffang) continue;
        if (abgegeben_.count(id)) break;
        offen_ = id;
        folge_ = 0;
        zeilen_ = 0;
        dran_ = true;
        n.geoeffnet = id;
        break;
    }
    return n;
}

std::vector<std::string> Gezielt::frueher() const {
    std::vector<std::string> ids;
    ids.reserve(anzahl_.size());
    for (const auto& [id, wieOft] : anzahl_)
        ids.push_back(id);
    return ids;
}

} // namespace rechnolo::tasks
