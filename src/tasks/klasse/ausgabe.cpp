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

namespace rechnolo::tasks::klasse {

using namespace intern;

namespace {

QString groupNames(const Uebersicht& u, const std::vector<int>& who, bool ohneNamen) {
    QStringList names;
    for (const int i : who)
        names << u.schueler[static_cast<std::size_t>(i)].anzeige(ohneNamen);
    return names.join(QStringLiteral(", "));
}

} // namespace

QString Schueler::anzeige(bool ohneNamen) const {
    if (ohneNamen || name.isEmpty())
        return QStringLiteral("Variante %1").arg(QString::fromStdString(variantName(variante)));
    return name;
}

Raster raster(const Uebersicht& u, bool ohneNamen) {
    Raster r;
    r.aufgaben = u.blatt.count;
    r.richtigProAufgabe.assign(static_cast<std::size_t>(std::max(r.aufgaben, 0)), 0);
    for (const Schueler& pupil : u.schueler) {
        r.zeilen << pupil.anzeige(ohneNamen);
        const std::map<QString, int> counts = ruleCounts(pupil);
        QStringList cells;
        for (int t = 0; t < r.aufgaben; ++t) {
            const TaskResult& result = pupil.ergebnisse[static_cast<std::size_t>(t)];
            if (result.right) {
                cells << QStringLiteral("✓");
                ++r.richtigProAufgabe[static_cast<std::size_t>(t)];
            } else if (result.rules.isEmpty()) {
                cells << QStringLiteral("✗");
            } else {
                // Of the task's rules, the one that counts most often for this pupil.
                QString best = result.rules.front();
                for (const QString& id : result.rules)
                    if (counts.at(id) > counts.at(best)) best = id;
                cells << shortName(best);
            }
        }
        r.zellen.push_back(cells);
    }
    return r;
}

QString gelesenSatz(const Uebersicht& u) {
    return QStringLiteral("%1 von %2 Codes gelesen").arg(u.gelesen).arg(u.gefunden);
}

QStringList problemZeilen(const Uebersicht& u, bool ohneNamen) {
    QStringList lines;
    // A page of them is enough to see what went wrong with an input.
    constexpr int shownUnreadable = 40;
    for (const Unlesbar& bad : u.unlesbar) {
        if (lines.size() == shownUnreadable) {
            lines << QStringLiteral("… und %1 weitere Zeilen, die nicht gelesen werden konnten.")
                         .arg(u.unlesbar.size() - shownUnreadable);
            break;
        }
        QString line = QStringLiteral("Zeile %1: %2").arg(bad.zeile).arg(bad.grund);
        if (!bad.vorschlag.isEmpty())
            line += QStringLiteral(" Gemeint ist vielleicht %1 (%2); bitte nachfragen.")
                        .arg(bad.vorschlag, ohneNamen ? QStringLiteral("Variante %1")
                                                            .arg(QString::fromStdString(
                                                                variantName(bad.vorschlagVariante)))
                                                      : bad.vorschlagName);
        lines << line;
    }
    for (const Doppelt& d : u.doppelt)
        lines << QStringLiteral("Variante %1 ist %2-mal abgegeben%3: %4.")
                     .arg(QString::fromStdString(variantName(d.variante)))
                     .arg(d.schueler.size())
                     .arg(d.gleich ? QStringLiteral(", mit demselben Code")
                                   : QStringLiteral(", mit verschiedenen Codes"))
                     .arg(ohneNamen ? QStringLiteral("Zeilen %1").arg([&] {
                         QStringList z;
                         for (int i : d.schueler)
                             z << QString::number(u.schueler[static_cast<std::size_t>(i)].zeile);
                         return z.join(QStringLiteral(", "));
                     }())
                                    : groupNames(u, d.schueler, false));
    if (!u.fehlend.empty()) {
        QStringList names;
        for (const int v : u.fehlend)
            names << QString::fromStdString(variantName(v));
        lines << QStringLiteral("Es fehlt %1 %2.")
                     .arg(names.size() == 1 ? QStringLiteral("Variante")
                                            : QStringLiteral("ein Code der Varianten"),
                          names.join(QStringLiteral(", ")));
    }
    return lines;
}

QStringList regelZeilen(const Uebersicht& u, bool ohneNamen) {
    Q_UNUSED(ohneNamen);
    QStringList lines;
    const int n = u.schuelerZahl();
    for (const RegelBild& r : u.regeln) {
        QString line = QStringLiteral("%1: wahrscheinlich bei %2 von %3, möglich bei %4 von %3.")
                           .arg(r.kurzname)
                           .arg(r.wahrscheinlich)
                           .arg(n)
                           .arg(r.moeglich);
        if (!r.beispiel.aufgabe.isEmpty()) {
            line += QStringLiteral(" Beispiel (Variante %1, Aufgabe %2): %3")
                        .arg(QString::fromStdString(variantName(r.beispiel.variante)))
                        .arg(r.beispiel.nummer)
                        .arg(r.beispiel.aufgabe);
            if (r.beispiel.hatWert)
                line += QStringLiteral(" = %1 statt %2")
                            .arg(r.beispiel.falscherWert)
                            .arg(Rechnung(r.beispiel.aufgabe).value());
            line += QLatin1Char('.');
        }
        line += QStringLiteral(" Hinweis: %1").arg(r.hinweis);
        lines << line;
    }
    return lines;
}

QStringList vorschlagZeilen(const Uebersicht& u, bool ohneNamen) {
    QStringList lines;
    for (const Vorschlag& v : u.vorschlaege) {
        switch (v.art) {
        case Vorschlag::Art::GanzeKlasse:
            lines << QStringLiteral("%1: mit der ganzen Klasse.").arg(v.kurzname);
            break;
        case Vorschlag::Art::KleineGruppe:
            lines << QStringLiteral("%1: in einer kleinen Gruppe mit %2.")
                         .arg(v.kurzname, groupNames(u, v.schueler, ohneNamen));
            break;
        case Vorschlag::Art::EinzelnerSchueler:
            lines << QStringLiteral("%1: einzeln mit %2.")
                         .arg(v.kurzname, groupNames(u, v.schueler, ohneNamen));
            break;
        }
    }
    return lines;
}

QString alsText(const Uebersicht& u, bool ohneNamen) {
    QString out;
    out += u.blattText + QLatin1Char('\n');
    out += gelesenSatz(u) + QLatin1Char('\n');
    for (const QString& line : problemZeilen(u, ohneNamen))
        out += line + QLatin1Char('\n');
    out += QStringLiteral("\nWas die Klasse falsch macht\n");
    const QStringList rules = regelZeilen(u, ohneNamen);
    if (rules.isEmpty()) out += QStringLiteral("Keine falsche Regel erkannt.\n");
    for (const QString& line : rules)
        out += QStringLiteral("- ") + line + QLatin1Char('\n');
    out += QStringLiteral("\nWas als Nächstes\n");
    const QStringList next = vorschlagZeilen(u, ohneNamen);
    if (next.isEmpty()) out += QStringLiteral("Keine Regel ist bei einem Schüler wahrscheinlich.\n");
    for (const QString& line : next)
        out += QStringLiteral("- ") + line + QLatin1Char('\n');
    out += QStringLiteral("\nRaster (✓ richtig, ✗ falsch ohne erkannte Regel)\n");
    const Raster r = raster(u, ohneNamen);
    for (std::size_t p = 0; p < r.zellen.size(); ++p)
        out += r.zeilen[static_cast<qsizetype>(p)] + QStringLiteral(": ") +
               r.zellen[p].join(QStringLiteral(" | ")) + QLatin1Char('\n');
    QStringList foot;
    for (const int n : r.richtigProAufgabe)
        foot << QString::number(n);
    out += QStringLiteral("Richtig je Aufgabe: ") + foot.join(QLatin1Char(' ')) + QLatin1Char('\n');
    return out;
}

QByteArray alsCsv(const Uebersicht& u, bool ohneNamen) {
    const auto cell = [](QString text) {
        // Quoted, and a leading sign that a spreadsheet would take for a formula defused.
        if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
            text.prepend(QLatin1Char('\''));
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QStringLiteral("\"%1\"").arg(text);
    };
    const Raster r = raster(u, ohneNamen);
    QStringList lines;
    QStringList head{cell(QStringLiteral("Schüler")), cell(QStringLiteral("Variante"))};
    for (int t = 1; t <= r.aufgaben; ++t)
        head << cell(QStringLiteral("Aufgabe %1").arg(t));
    lines << head.join(QLatin1Char(';'));
    for (std::size_t p = 0; p < r.zellen.size(); ++p) {
        QStringList row{cell(r.zeilen[static_cast<qsizetype>(p)]),
                        cell(QString::fromStdString(variantName(u.schueler[p].variante)))};
        for (const QString& c : r.zellen[p])
            row << cell(c);
        lines << row.join(QLatin1Char(';'));
    }
    QStringList foot{cell(QStringLiteral("Richtig")), cell(QString())};
    for (const int n : r.richtigProAufgabe)
        foot << QString::number(n);
    lines << foot.join(QLatin1Char(';'));
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace rechnolo::tasks::klasse
