// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The class's codes read into the overview: pupils and unreadable lines, variants handed in
// twice or not at all, the rules with their counts and examples, and what comes next.
#include "tasks/klasse.h"

#include "beispiel.h"
#include "finden.h"
#include "fund.h"
#include "regeln.h"
#include "tasks/loesungsweg.h"

#include <algorithm>
#include <map>

namespace rechnolo::tasks::klasse {

using namespace intern;

namespace {

int ruleNumber(const QString& id) { return static_cast<int>(resultRuleIds().indexOf(id)); }

} // namespace

Uebersicht auswerten(const SheetCode& blatt, const QString& text,
                     const Einstellungen& einstellungen) {
    return auswerten(blatt, findeCodes(text), einstellungen);
}

Uebersicht auswerten(const SheetCode& blatt, const std::vector<Fund>& funde,
                     const Einstellungen& einstellungen) {
    Uebersicht u;
    u.blatt = blatt;
    u.blattText = QStringLiteral("Rechenblatt %1: %2 Aufgaben, Startwert %3")
                      .arg(QString::fromStdString(formatCode(blatt)))
                      .arg(blatt.count)
                      .arg(blatt.seed);
    const int variants = einstellungen.varianten;
    for (const Fund& fund : funde) {
        ++u.gefunden;
        Run run;
        run.words = fund.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (const auto attempt = readRun(blatt, run, variants)) {
            Schueler s;
            s.zeile = fund.zeile;
            s.name = fund.name;
            if (attempt->text != fund.text) {
                // Words of the run that are not the code belong to the name.
                QString rest = fund.text;
                rest.remove(attempt->text);
                s.name = (rest.simplified() + QLatin1Char(' ') + fund.name).simplified();
            }
            s.variante = attempt->reading.variant;
            s.code = formatted(attempt->text);
            s.ergebnisse = attempt->reading.results;
            u.schueler.push_back(std::move(s));
            continue;
        }
        Unlesbar bad;
        bad.zeile = fund.zeile;
        // The whole run may be a code with one character wrong; else the words at its ends
        // are taken for a name.
        auto s = suggestion(blatt, fund.text, variants);
        bad.text = s ? fund.text : trimmedRun(run);
        if (!s) s = suggestion(blatt, bad.text, variants);
        QString name = fund.name;
        if (bad.text != fund.text) {
            QString rest = fund.text;
            rest.remove(bad.text);
            name = (rest.simplified() + QLatin1Char(' ') + fund.name).simplified();
        }
        const ResultReading reading = readResultCode(blatt, bad.text, variants);
        bad.grund = reading.problem;
        if (const CodeReading sheet = readCode(bad.text.toStdString()); sheet.code) {
            bad.grund = QStringLiteral("»%1« ist der Code eines Rechenblatts, kein Ergebniscode.")
                            .arg(bad.text.simplified());
        } else if (s) {
            bad.vorschlag = s->first;
            bad.vorschlagVariante = s->second.variant;
            bad.vorschlagName =
                name.isEmpty() ? QStringLiteral("Variante %1")
                                     .arg(QString::fromStdString(variantName(s->second.variant)))
                               : name;
        }
        u.unlesbar.push_back(std::move(bad));
    }
    u.gelesen = u.schuelerZahl();

    // The same variant twice.
    std::map<int, std::vector<int>> byVariant;
    for (int i = 0; i < u.schuelerZahl(); ++i)
        byVariant[u.schueler[static_cast<std::size_t>(i)].variante].push_back(i);
    int highest = -1;
    for (const auto& [variant, who] : byVariant) {
        highest = std::max(highest, variant);
        if (who.size() < 2) continue;
        Doppelt d;
        d.variante = variant;
        d.schueler = who;
        d.gleich = std::all_of(who.begin(), who.end(), [&](int i) {
            return u.schueler[static_cast<std::size_t>(i)].code ==
                   u.schueler[static_cast<std::size_t>(who.front())].code;
        });
        u.doppelt.push_back(std::move(d));
    }
    const int set = variants > 0 ? variants : highest + 1;
    for (int v = 0; v < set; ++v)
        if (!byVariant.count(v)) u.fehlend.push_back(v);

    // The rules: likely and possible per pupil.
    std::map<QString, RegelBild> rules;
    for (int i = 0; i < u.schuelerZahl(); ++i) {
        const Schueler& pupil = u.schueler[static_cast<std::size_t>(i)];
        const std::map<QString, int> counts = ruleCounts(pupil);
        int most = 0;
        for (const auto& [id, n] : counts)
            most = std::max(most, n);
        for (const auto& [id, n] : counts) {
            RegelBild& bild = rules[id];
            if (bild.id.isEmpty()) {
                bild.id = id;
                bild.kurzname = shortName(id);
                bild.hinweis = hinweis(id);
            }
            bild.aufgaben += n;
            if (n >= 2 && n == most)
                bild.beiWahrscheinlich.push_back(i);
            else
                bild.beiMoeglich.push_back(i);
        }
    }
    for (auto& [id, bild] : rules) {
        bild.wahrscheinlich = static_cast<int>(bild.beiWahrscheinlich.size());
        bild.moeglich = static_cast<int>(bild.beiMoeglich.size());
        // The example: the first pupil with the rule likely, else the first with it at all.
        const std::vector<int>& from =
            bild.beiWahrscheinlich.empty() ? bild.beiMoeglich : bild.beiWahrscheinlich;
        const Schueler& pupil = u.schueler[static_cast<std::size_t>(from.front())];
        for (int t = 0; t < static_cast<int>(pupil.ergebnisse.size()); ++t) {
            const TaskResult& r = pupil.ergebnisse[static_cast<std::size_t>(t)];
            if (!r.right && r.rules.contains(id)) {
                bild.beispiel = exampleOf(blatt, pupil, t, id);
                break;
            }
        }
        u.regeln.push_back(bild);
    }
    std::sort(u.regeln.begin(), u.regeln.end(), [](const RegelBild& a, const RegelBild& b) {
        if (a.wahrscheinlich != b.wahrscheinlich) return a.wahrscheinlich > b.wahrscheinlich;
        if (a.moeglich != b.moeglich) return a.moeglich > b.moeglich;
        return ruleNumber(a.id) < ruleNumber(b.id);
    });

    // What comes next, from the pupils who have the rule likely: one slip flags no one.
    const Schwellen& s = einstellungen.schwellen;
    for (const RegelBild& bild : u.regeln) {
        if (bild.wahrscheinlich == 0) continue;
        Vorschlag v;
        v.id = bild.id;
        v.kurzname = bild.kurzname;
        if (u.schuelerZahl() > 0 &&
            bild.wahrscheinlich >= s.ganzeKlasse * u.schuelerZahl() - 1e-9) {
            v.art = Vorschlag::Art::GanzeKlasse;
        } else if (bild.wahrscheinlich >= std::max(s.kleineGruppe, 2)) {
            v.art = Vorschlag::Art::KleineGruppe;
            v.schueler = bild.beiWahrscheinlich;
        } else {
            v.art = Vorschlag::Art::EinzelnerSchueler;
            v.schueler = bild.beiWahrscheinlich;
        }
        u.vorschlaege.push_back(std::move(v));
    }
    return u;
}

} // namespace rechnolo::tasks::klasse
