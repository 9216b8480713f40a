// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview as HTML, the one form the teacher's desktop window (Qt's rich text) and the
// teacher's page in the browser both show and print. Plain tags and attributes that both
// understand; the classes are for the page's style sheet, Qt passes over them.
#include "tasks/klasse.h"

#include <string>
#include <string_view>

namespace rechnolo::tasks::klasse {

namespace {

void escaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
}

// Each line a paragraph; `klasse` names what the lines are (problem, punkt).
void absaetze(std::string& html, const std::vector<std::string>& zeilen, std::string_view klasse,
              std::string_view stil = {}) {
    for (const std::string& zeile : zeilen) {
        html += "<p class=\"";
        html += klasse;
        html += '"';
        if (!stil.empty()) {
            html += " style=\"";
            html += stil;
            html += '"';
        }
        html += '>';
        escaped(html, zeile);
        html += "</p>";
    }
}

} // namespace

std::string alsHtml(const Uebersicht& u, bool ohneNamen, bool mitRaster) {
    std::string html = "<h2>";
    escaped(html, u.blattText);
    html += "</h2><p class=\"gelesen\"><b>";
    escaped(html, gelesenSatz(u));
    html += "</b></p>";
    absaetze(html, problemZeilen(u, ohneNamen), "problem", "color:#a00000");
    html += "<h3>Was die Klasse falsch macht</h3>";
    const std::vector<std::string> regeln = regelZeilen(u, ohneNamen);
    if (regeln.empty()) html += "<p class=\"leer\">Keine falsche Regel erkannt.</p>";
    absaetze(html, regeln, "punkt");
    html += "<h3>Was als Nächstes</h3>";
    const std::vector<std::string> vorschlaege = vorschlagZeilen(u, ohneNamen);
    if (vorschlaege.empty())
        html += "<p class=\"leer\">Keine Regel ist bei einem Schüler wahrscheinlich.</p>";
    absaetze(html, vorschlaege, "punkt");
    const Raster r = raster(u, ohneNamen);
    // Without pupils too, as the text and the PDF show it: the tasks and no one right.
    if (!mitRaster) return html;
    html += "<h3>Raster (✓ richtig, ✗ falsch ohne erkannte Regel)</h3>"
            "<table class=\"raster\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
            "<tr><th></th>";
    for (int a = 1; a <= r.aufgaben; ++a)
        html += "<th>" + std::to_string(a) + "</th>";
    html += "</tr>";
    for (std::size_t z = 0; z < r.zeilen.size(); ++z) {
        html += "<tr><td class=\"name\">";
        escaped(html, r.zeilen[z]);
        html += "</td>";
        for (const std::string& zelle : r.zellen[z]) {
            html +=
                zelle == "✓" ? "<td align=\"center\">" : "<td align=\"center\" class=\"falsch\">";
            escaped(html, zelle);
            html += "</td>";
        }
        html += "</tr>";
    }
    html += "<tr class=\"summe\"><th>richtig</th>";
    for (const int richtig : r.richtigProAufgabe)
        html += "<th>" + std::to_string(richtig) + "</th>";
    html += "</tr></table>";
    return html;
}

} // namespace rechnolo::tasks::klasse
