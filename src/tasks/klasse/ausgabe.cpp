// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's outputs: the grid, the lines of its parts, the text for the terminal and the
// CSV for a spreadsheet.
#include "tasks/klasse.h"

#include "regeln.h"
#include "tasks/loesungsweg.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace rechnolo::tasks::klasse {

using namespace intern;

namespace {

// The separator goes before every part but the first, so no part leaves an empty string, one part
// stands alone, and {"A", "B"} with ", " gives "A, B".
std::string joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += between;
        text += parts[i];
    }
    return text;
}

std::string groupNames(const Uebersicht& u, const std::vector<int>& who, bool ohneNamen) {
    std::vector<std::string> names;
    for (const int i : who)
        names.push_back(u.schueler[static_cast<std::size_t>(i)].anzeige(ohneNamen));
    return joined(names, ", ");
}

std::string varianteText(int variant) {
    return "Variante " + variantName(variant);
}

} // namespace

// A pupil without a name falls back to the variant even when names are wanted. Pupils who handed
// in the same variant then show the same text, so the result is no unique key.
std::string Schueler::anzeige(bool ohneNamen) const {
    if (ohneNamen || name.empty()) return varianteText(variante);
    return name;
}

// Each pupil adds one entry to zeilen and one to zellen, in the order of u.schueler. Row p
// therefore belongs to u.schueler[p], which alsText and alsCsv rely on when they index these lists
// side by side.
Raster raster(const Uebersicht& u, bool ohneNamen) {
    Raster r;
    r.aufgaben = u.blatt.count;
    // The clamp to 0 keeps a negative count from turning into a huge size in the cast; the task
    // loop below then doesn't run either.
    r.richtigProAufgabe.assign(static_cast<std::size_t>(std::max(r.aufgaben, 0)), 0);
    for (const Schueler& pupil : u.schueler) {
        r.zeilen.push_back(pupil.anzeige(ohneNamen));
        // Counted once per pupil, because the choice of a cell's rule depends on all the tasks of
        // that pupil.
        const std::map<std::string, int> counts = ruleCounts(pupil);
        std::vector<std::string> cells;
        for (int t = 0; t < r.aufgaben; ++t) {
            // Needs at least r.aufgaben results per pupil; the access is unchecked.
            const TaskResult& result = pupil.ergebnisse[static_cast<std::size_t>(t)];
            if (result.right) {
                cells.push_back("✓");
                // Duplicates stay in u.schueler, so a variant handed in twice counts twice in the
                // column's total.
                ++r.richtigProAufgabe[static_cast<std::size_t>(t)];
            } else if (result.rules.empty()) {
                cells.push_back("✗");
            } else {
                // Of the task's rules, the one that counts most often for this pupil.
                std::string best = result.rules.front();
                // Only a strictly higher count replaces best, so on a tie the rule listed first
                // stays: with counts a=2, b=2 the cell shows a, with b=3 it shows b. at() throws
                // for an id that ruleCounts didn't count, so every rule of a wrong task has to be
                // in that map.
                for (const std::string& id : result.rules)
                    if (counts.at(id) > counts.at(best)) best = id;
                cells.push_back(shortName(best));
            }
        }
        r.zellen.push_back(std::move(cells));
    }
    return r;
}

std::string gelesenSatz(const Uebersicht& u) {
    return std::to_string(u.gelesen) + " von " + std::to_string(u.gefunden) + " Codes gelesen";
}

std::vector<std::string> problemZeilen(const Uebersicht& u, bool ohneNamen) {
    std::vector<std::string> lines;
    // A page of them is enough to see what went wrong with an input.
    constexpr std::size_t shownUnreadable = 40;
    // This loop must stay the first to fill lines, because the limit compares lines.size() with
    // the number of unreadable entries shown. With 45 of them, 40 are listed and a final line
    // reports the other 5; with exactly 40 the loop ends before the check can add a line about 0
    // more.
    for (const Unlesbar& bad : u.unlesbar) {
        if (lines.size() == shownUnreadable) {
            lines.push_back("… und " + std::to_string(u.unlesbar.size() - shownUnreadable) +
                            " weitere Zeilen, die nicht gelesen werden konnten.");
            break;
        }
        std::string line = "Zeile " + std::to_string(bad.zeile) + ": " + bad.grund;
        // The suggestion is optional. With ohneNamen the variant replaces vorschlagName, which may
        // hold the name from the input line.
        if (!bad.vorschlag.empty())
            line += " Gemeint ist vielleicht " + bad.vorschlag + " (" +
                    (ohneNamen ? varianteText(bad.vorschlagVariante) : bad.vorschlagName) +
                    "); bitte nachfragen.";
        lines.push_back(std::move(line));
    }
    for (const Doppelt& d : u.doppelt) {
        std::string who;
        // Without names, the pupils of one entry would all read as the same variant, so the
        // input's line numbers tell them apart instead.
        if (ohneNamen) {
            std::vector<std::string> z;
            for (const int i : d.schueler)
                z.push_back(std::to_string(u.schueler[static_cast<std::size_t>(i)].zeile));
            who = "Zeilen " + joined(z, ", ");
        } else {
            who = groupNames(u, d.schueler, false);
        }
        lines.push_back(varianteText(d.variante) + " ist " + std::to_string(d.schueler.size()) +
                        "-mal abgegeben" +
                        (d.gleich ? ", mit demselben Code" : ", mit verschiedenen Codes") + ": " +
                        who + ".");
    }
    if (!u.fehlend.empty()) {
        std::vector<std::string> names;
        for (const int v : u.fehlend)
            names.push_back(variantName(v));
        lines.push_back(std::string("Es fehlt ") +
                        (names.size() == 1 ? "Variante" : "ein Code der Varianten") + " " +
                        joined(names, ", ") + ".");
    }
    return lines;
}

// These lines mention pupils just as counts and the example by its variant, so ohneNamen changes
// nothing here.
std::vector<std::string> regelZeilen(const Uebersicht& u, bool ohneNamen) {
    (void)ohneNamen;
    std::vector<std::string> lines;
    const std::string n = std::to_string(u.schuelerZahl());
    for (const RegelBild& r : u.regeln) {
        std::string line = r.kurzname + ": wahrscheinlich bei " + std::to_string(r.wahrscheinlich) +
                           " von " + n + ", möglich bei " + std::to_string(r.moeglich) + " von " +
                           n + ".";
        // An empty term means there is no example; the line then goes straight from the counts to
        // the hint.
        if (!r.beispiel.aufgabe.empty()) {
            line += " Beispiel (" + varianteText(r.beispiel.variante) + ", Aufgabe " +
                    std::to_string(r.beispiel.nummer) + "): " + r.beispiel.aufgabe;
            // Beispiel stores the wrong value alone, so the right one is computed again from the
            // term. Without a rebuilt value the term stands by itself.
            if (r.beispiel.hatWert)
                line += " = " + std::to_string(r.beispiel.falscherWert) + " statt " +
                        std::to_string(Rechnung(r.beispiel.aufgabe).value());
            line += '.';
        }
        line += " Hinweis: " + r.hinweis;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Each Art needs its own case: there is no default, so a new one would add no line and the
// suggestion would be missing from the output.
std::vector<std::string> vorschlagZeilen(const Uebersicht& u, bool ohneNamen) {
    std::vector<std::string> lines;
    for (const Vorschlag& v : u.vorschlaege) {
        switch (v.art) {
        case Vorschlag::Art::GanzeKlasse:
            lines.push_back(v.kurzname + ": mit der ganzen Klasse.");
            break;
        case Vorschlag::Art::KleineGruppe:
            lines.push_back(v.kurzname + ": in einer kleinen Gruppe mit " +
                            groupNames(u, v.schueler, ohneNamen) + ".");
            break;
        case Vorschlag::Art::EinzelnerSchueler:
            lines.push_back(v.kurzname + ": einzeln mit " + groupNames(u, v.schueler, ohneNamen) +
                            ".");
            break;
        }
    }
    return lines;
}

std::string alsText(const Uebersicht& u, bool ohneNamen) {
    std::string out;
    out += u.blattText + '\n';
    out += gelesenSatz(u) + '\n';
    for (const std::string& line : problemZeilen(u, ohneNamen))
        out += line + '\n';
    out += "\nWas die Klasse falsch macht\n";
    const std::vector<std::string> rules = regelZeilen(u, ohneNamen);
    // An empty list still gets a sentence, so the heading never stands over nothing.
    if (rules.empty()) out += "Keine falsche Regel erkannt.\n";
    for (const std::string& line : rules)
        out += "- " + line + '\n';
    out += "\nWas als Nächstes\n";
    const std::vector<std::string> next = vorschlagZeilen(u, ohneNamen);
    if (next.empty()) out += "Keine Regel ist bei einem Schüler wahrscheinlich.\n";
    for (const std::string& line : next)
        out += "- " + line + '\n';
    out += "\nRaster (✓ richtig, ✗ falsch ohne erkannte Regel)\n";
    const Raster r = raster(u, ohneNamen);
    // Without pupils this prints no row, and the totals below are all 0.
    for (std::size_t p = 0; p < r.zellen.size(); ++p)
        out += r.zeilen[p] + ": " + joined(r.zellen[p], " | ") + '\n';
    std::vector<std::string> foot;
    for (const int n : r.richtigProAufgabe)
        foot.push_back(std::to_string(n));
    out += "Richtig je Aufgabe: " + joined(foot, " ") + '\n';
    return out;
}

std::string alsCsv(const Uebersicht& u, bool ohneNamen) {
    const auto cell = [](const std::string& text) {
        // Quoted, and a leading sign that a spreadsheet would take for a formula defused.
        std::string quoted = "\"";
        if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
            quoted += '\'';
        // An inner quote is doubled, so a"b becomes "a""b"; semicolons and line breaks need no
        // escape inside the quotes. Going byte by byte is fine for UTF-8, as no multi-byte
        // character contains the byte of a quote.
        for (const char c : text) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        return quoted + '"';
    };
    const Raster r = raster(u, ohneNamen);
    std::vector<std::string> lines;
    // The header, each pupil's row and the last line all have two leading fields plus one per
    // task; a change to one must be made in all three to keep the columns aligned.
    std::vector<std::string> head{cell("Schüler"), cell("Variante")};
    for (int t = 1; t <= r.aufgaben; ++t)
        head.push_back(cell("Aufgabe " + std::to_string(t)));
    lines.push_back(joined(head, ";"));
    for (std::size_t p = 0; p < r.zellen.size(); ++p) {
        // The variant has its own column because the first one shows it just for pupils without a
        // name or when names are left out.
        std::vector<std::string> row{cell(r.zeilen[p]), cell(variantName(u.schueler[p].variante))};
        for (const std::string& c : r.zellen[p])
            row.push_back(cell(c));
        lines.push_back(joined(row, ";"));
    }
    // The empty second field holds the place of the variant column, so the totals fall under their
    // tasks. The counts are plain digits and go in without cell().
    std::vector<std::string> foot{cell("Richtig"), cell({})};
    for (const int n : r.richtigProAufgabe)
        foot.push_back(std::to_string(n));
    lines.push_back(joined(foot, ";"));
    // joined puts the line break only between lines, so the last one is added here to end the
    // final record too.
    return joined(lines, "\r\n") + "\r\n";
}

} // namespace rechnolo::tasks::klasse
