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
#include "tasks/zeichen.h"

#include <algorithm>
#include <map>

namespace rechnolo::tasks::klasse {

using namespace intern;

namespace {

int ruleNumber(const std::string& id) {
    const std::vector<std::string>& ids = resultRuleIds();
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

// The text without any of the occurrences of `part`.
std::u32string without(std::u32string text, std::u32string_view part) {
    for (std::size_t at = text.find(part); !part.empty() && at != std::u32string::npos;
         at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// The words of a run that are not the code, before the name that stood beside them.
std::string nameWith(const std::u32string& found, const std::u32string& code,
                     const std::string& name) {
    std::u32string joined = zeichen::simplified(without(found, code));
    joined += U' ';
    joined += zeichen::decodeUtf8(name);
    return zeichen::encodeUtf8(zeichen::simplified(joined));
}

} // namespace

Uebersicht auswerten(const SheetCode& blatt, std::string_view text,
                     const Einstellungen& einstellungen) {
    return auswerten(blatt, findeCodes(text), einstellungen);
}

Uebersicht auswerten(const SheetCode& blatt, const std::vector<Fund>& funde,
                     const Einstellungen& einstellungen) {
    Uebersicht u;
    u.blatt = blatt;
    u.blattText = "Rechenblatt " + formatCode(blatt) + ": " + std::to_string(blatt.count) +
                  " Aufgaben, Startwert " + std::to_string(blatt.seed);
    const int variants = einstellungen.varianten;
    for (const Fund& fund : funde) {
        ++u.gefunden;
        const std::u32string found = zeichen::decodeUtf8(fund.text);
        Run run;
        run.words = wordsOf(found);
        if (const auto attempt = readRun(blatt, run, variants)) {
            Schueler s;
            s.zeile = fund.zeile;
            s.name = fund.name;
            // Words of the run that are not the code belong to the name.
            if (attempt->text != found) s.name = nameWith(found, attempt->text, fund.name);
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
        auto s = suggestion(blatt, found, variants);
        const std::u32string taken = s ? found : trimmedRun(run);
        bad.text = zeichen::encodeUtf8(taken);
        if (!s) s = suggestion(blatt, taken, variants);
        std::string name = fund.name;
        if (taken != found) name = nameWith(found, taken, fund.name);
        const ResultReading reading = readResultCode(blatt, bad.text, variants);
        bad.grund = reading.problem;
        if (const CodeReading sheet = readCode(bad.text); sheet.code) {
            bad.grund = "»" + zeichen::encodeUtf8(zeichen::simplified(taken)) +
                        "« ist der Code eines Rechenblatts, kein Ergebniscode.";
        } else if (s) {
            bad.vorschlag = s->first;
            bad.vorschlagVariante = s->second.variant;
            bad.vorschlagName = name.empty() ? "Variante " + variantName(s->second.variant) : name;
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
        const std::string& first = u.schueler[static_cast<std::size_t>(who.front())].code;
        d.gleich = std::all_of(who.begin(), who.end(), [&](int i) {
            return u.schueler[static_cast<std::size_t>(i)].code == first;
        });
        u.doppelt.push_back(std::move(d));
    }
    const int set = variants > 0 ? variants : highest + 1;
    for (int v = 0; v < set; ++v)
        if (!byVariant.count(v)) u.fehlend.push_back(v);

    // The rules: likely and possible per pupil.
    std::map<std::string, RegelBild> rules;
    for (int i = 0; i < u.schuelerZahl(); ++i) {
        const Schueler& pupil = u.schueler[static_cast<std::size_t>(i)];
        const std::map<std::string, int> counts = ruleCounts(pupil);
        int most = 0;
        for (const auto& [id, n] : counts)
            most = std::max(most, n);
        for (const auto& [id, n] : counts) {
            RegelBild& bild = rules[id];
            if (bild.id.empty()) {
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
            if (!r.right && std::find(r.rules.begin(), r.rules.end(), id) != r.rules.end()) {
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
