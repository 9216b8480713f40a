// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the overview of a simulated class (klassen_simulation.h) must say, worked out from the
// pupils' own results, and the check of a class overview against it.
#pragma once

#include "klassen_simulation.h"
#include "tasks/klasse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace testsupport {

// What the overview of a class must say, worked out from each pupil's results alone. A rule
// counts for a pupil in every wrong task whose rules hold it; it is likely where it counts in
// two or more tasks and no other rule counts in more, possible where it counts otherwise. The
// whole class works on a rule that at least 30 % have likely; else the ones who have it likely.
struct Erwartung {
    std::map<QString, std::set<QString>> wahrscheinlich; // rule: the names
    std::map<QString, std::set<QString>> moeglich;
    std::map<QString, QString> vorschlag; // rule: "ganze Klasse" or the names, sorted, joined by ','
};

inline Erwartung erwartung(const std::vector<SimulierterSchueler>& pupils,
                           const std::vector<std::vector<rechnolo::tasks::TaskResult>>& results) {
    Erwartung e;
    for (std::size_t p = 0; p < results.size(); ++p) {
        std::map<QString, int> counts;
        for (const rechnolo::tasks::TaskResult& r : results[p])
            for (const std::string& id : r.rules)
                ++counts[QString::fromStdString(id)];
        int most = 0;
        for (const auto& [id, n] : counts)
            most = std::max(most, n);
        for (const auto& [id, n] : counts)
            (n >= 2 && n == most ? e.wahrscheinlich : e.moeglich)[id].insert(pupils[p].name);
    }
    for (const auto& [id, who] : e.wahrscheinlich) {
        if (who.size() >= 0.3 * static_cast<double>(pupils.size()))
            e.vorschlag[id] = QStringLiteral("ganze Klasse");
        else
            e.vorschlag[id] = QStringList(who.begin(), who.end()).join(QLatin1Char(','));
    }
    return e;
}

// The overview's rules, counts and suggestions against what the pupils' results say.
inline void erwarteUebersicht(const rechnolo::tasks::klasse::Uebersicht& u, const Erwartung& e) {
    using namespace rechnolo::tasks::klasse;
    const auto names = [&u](const std::vector<int>& indices) {
        std::set<QString> n;
        for (int i : indices)
            n.insert(QString::fromStdString(u.schueler[static_cast<std::size_t>(i)].name));
        return n;
    };
    const auto of = [](const std::map<QString, std::set<QString>>& m, const QString& id) {
        const auto it = m.find(id);
        return it == m.end() ? std::set<QString>() : it->second;
    };
    std::set<QString> shown;
    for (const RegelBild& r : u.regeln) {
        const QString id = QString::fromStdString(r.id);
        shown.insert(id);
        EXPECT_EQ(names(r.beiWahrscheinlich), of(e.wahrscheinlich, id)) << r.id;
        EXPECT_EQ(names(r.beiMoeglich), of(e.moeglich, id)) << r.id;
        EXPECT_EQ(r.wahrscheinlich, static_cast<int>(r.beiWahrscheinlich.size()));
        EXPECT_EQ(r.moeglich, static_cast<int>(r.beiMoeglich.size()));
    }
    std::set<QString> made;
    for (const auto* m : {&e.wahrscheinlich, &e.moeglich})
        for (const auto& [id, who] : *m)
            if (!who.empty()) made.insert(id);
    EXPECT_EQ(shown, made);
    // Most pupils with the rule likely first.
    for (std::size_t i = 1; i < u.regeln.size(); ++i)
        EXPECT_GE(u.regeln[i - 1].wahrscheinlich, u.regeln[i].wahrscheinlich);

    std::map<QString, QString> got;
    for (const Vorschlag& v : u.vorschlaege) {
        QStringList who;
        for (int i : v.schueler)
            who << QString::fromStdString(u.schueler[static_cast<std::size_t>(i)].name);
        who.sort();
        got[QString::fromStdString(v.id)] = v.art == Vorschlag::Art::GanzeKlasse
                                                ? QStringLiteral("ganze Klasse")
                                                : who.join(QLatin1Char(','));
        EXPECT_EQ(v.art == Vorschlag::Art::EinzelnerSchueler, v.schueler.size() == 1);
    }
    EXPECT_EQ(got, e.vorschlag);
}

} // namespace testsupport
