// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/gezielt.h"

#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"

#include <mutex>

namespace rechnolo::tasks {

namespace {

// Whether the rule changes the value of this term, applied at all its places.
bool aendert(const Term& term, const QString& id) {
    const std::optional<std::int64_t> falsch =
        Rechnung(QString::fromStdString(term.text)).fehlerWert(id);
    return falsch && *falsch != term.value;
}

// For each template, the rules that change the value of some of its terms. Found once over a
// fixed set of operand pools from a generator of its own, so the program's draws stay as they
// are; 200 pools a template find every rule that changes a template's value in one pool of
// twenty or more.
const std::array<QSet<QString>, templateCount + 1>& aenderbar() {
    static std::array<QSet<QString>, templateCount + 1> table;
    static std::once_flag once;
    std::call_once(once, [] {
        runtime::Generator random(20261217u);
        for (int pool = 0; pool < 200; ++pool) {
            Pool zahl{};
            PoolText zahltext;
            drawOperands(zahl, zahltext, random);
            for (int n = 1; n <= templateCount; ++n) {
                const Term term = makeTerm(n, zahl, zahltext);
                for (const QString& id : fehlerIds())
                    if (!table[static_cast<std::size_t>(n)].contains(id) && aendert(term, id))
                        table[static_cast<std::size_t>(n)].insert(id);
            }
        }
    });
    return table;
}

} // namespace

bool uebbar(const Boxes& boxes, const QString& id) {
    const auto [first, last] = templateRange(boxes);
    for (int n = first; n <= last; ++n)
        if (aenderbar()[static_cast<std::size_t>(n)].contains(id)) return true;
    return false;
}

std::optional<Term> uebungsaufgabe(const Boxes& boxes, const QString& id, int versuche,
                                   Term& letzte) {
    for (int i = 0; i < versuche; ++i) {
        letzte = nextTask(boxes);
        if (aendert(letzte, id)) return letzte;
    }
    return std::nullopt;
}

QString Gezielt::faellig(const Boxes& boxes) const {
    if (!an_ || offen_.isEmpty() || !dran_) return {};
    // A box that cannot practise the rule lets it wait; the rows are normal meanwhile.
    if (!uebbar(boxes, offen_)) return {};
    return offen_;
}

void Gezielt::geschrieben(bool uebungszeile) {
    if (!an_ || offen_.isEmpty()) return;
    if (uebungszeile) {
        ++zeilen_;
        dran_ = false;
    } else {
        // After a normal row the next is a practice row again; a practice row that could not
        // be drawn, or a box that cannot practise, leaves it due.
        dran_ = true;
    }
}

Gezielt::Nachricht Gezielt::gewertet(bool uebungszeile, bool richtig, const QStringList& fehler) {
    Nachricht n;
    if (!richtig && !fehler.isEmpty()) {
        n.fehler = fehler.first();
        n.wieOft = ++anzahl_[n.fehler];
    }
    if (!an_) return n;

    if (!offen_.isEmpty()) {
        const bool genannt = !richtig && fehler.contains(offen_);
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
        if (!n.sitztJetzt.isEmpty() || !n.lehrer.isEmpty()) {
            n.weiterGeuebt.clear();
            folge_ = 0;
            zeilen_ = 0;
            dran_ = false;
        }
        return n; // one rule at a time: another named now opens later, if it comes again
    }
    if (richtig) return n;
    // The first named rule that points at an operation; a catch-all points at none.
    for (const QString& id : fehler) {
        if (const Regel* r = regel(id); !r || r->auffang) continue;
        if (abgegeben_.contains(id)) break;
        offen_ = id;
        folge_ = 0;
        zeilen_ = 0;
        dran_ = true;
        n.geoeffnet = id;
        break;
    }
    return n;
}

} // namespace rechnolo::tasks
