// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The class overview and rechnolo-klasse: a simulated class's codes give the counts, groups and
// suggestions worked out here from the pupils' own results; pasted text with names, noise, a
// duplicate and a typo; the PDF read back with pdftotext; the CSV; and inputs that must not
// break the tool.
#include "klassen_erwartung.h"
#include "klassen_simulation.h"
#include "qt_printers.h"
#include "run.h"
#include "tasks/klasse.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace rechnolo::tasks;
using namespace rechnolo::tasks::klasse;
using testsupport::RunResult;

namespace {

RunResult runKlasse(const QStringList& arguments, const QByteArray& input = {}) {
    testsupport::RunOptions options;
    options.input = input;
    options.withoutDisplay = true;
    return testsupport::run(testsupport::binaryPath("rechnolo-klasse"), arguments, options);
}

QString pdfText(const QString& pdf) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: scripts/install-deps.sh test installs poppler-utils";
        return {};
    }
    const RunResult run = testsupport::run(program, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(run.ok()) << run.describe();
    return run.output();
}

const SheetCode classSet{2, 20, 4711, 0};

struct SimulatedClass {
    std::vector<testsupport::SimulierterSchueler> pupils;
    std::vector<std::vector<TaskResult>> results;
    QStringList codes;
};

SimulatedClass simulatedClass(int size) {
    SimulatedClass c;
    c.pupils = testsupport::beispielKlasse(size);
    const auto lists = drawVariants(classSet, size);
    for (std::size_t i = 0; i < c.pupils.size(); ++i) {
        SheetCode sheet = classSet;
        sheet.variant = c.pupils[i].variante;
        c.results.push_back(testsupport::simulate(lists[static_cast<std::size_t>(sheet.variant)],
                                                  c.pupils[i], static_cast<std::uint32_t>(i)));
        c.codes << QString::fromStdString(formatResultCode(
            sheet, lists[static_cast<std::size_t>(sheet.variant)], c.results.back()));
    }
    return c;
}

QString table(const SimulatedClass& c) {
    QString text = QStringLiteral("Name;Abgabe\n");
    for (std::size_t i = 0; i < c.pupils.size(); ++i)
        text += c.pupils[i].name + QLatin1Char(';') + c.codes[static_cast<qsizetype>(i)] +
                QLatin1Char('\n');
    return text;
}

} // namespace

// Likely: counts in two or more wrong tasks and no other rule counts in more; possible: counts,
// but not likely. Whole class from 30 % likely, a group from two, else the one pupil.
TEST(Klasse, SimulatedClassGivesTheCountsGroupsAndSuggestionsOfItsPupils) {
    const SimulatedClass c = simulatedClass(28);
    const Uebersicht u = auswerten(classSet, table(c).toStdString());
    ASSERT_EQ(u.gefunden, 28);
    ASSERT_EQ(u.gelesen, 28);
    EXPECT_TRUE(u.unlesbar.empty());
    EXPECT_TRUE(u.doppelt.empty());
    EXPECT_TRUE(u.fehlend.empty());

    const testsupport::Erwartung expected = testsupport::erwartung(c.pupils, c.results);
    testsupport::erwarteUebersicht(u, expected);
    // The class was made so that minus-minus is for the whole class, and the one pupil with
    // klammern-uebersehen is alone with it.
    EXPECT_EQ(expected.vorschlag.at(QStringLiteral("minus-minus")), QStringLiteral("ganze Klasse"));
    EXPECT_EQ(expected.vorschlag.at(QStringLiteral("klammern-uebersehen")), QStringLiteral("Kind 5"));

    // Each rule's example is a real task of one of its pupils, with a value that rule gives.
    for (const RegelBild& r : u.regeln) {
        ASSERT_FALSE(r.beispiel.aufgabe.empty()) << r.id;
        SheetCode sheet = classSet;
        sheet.variant = r.beispiel.variante;
        EXPECT_EQ(drawVariant(sheet)[static_cast<std::size_t>(r.beispiel.nummer - 1)].text,
                  r.beispiel.aufgabe);
        ASSERT_TRUE(r.beispiel.hatWert) << r.id;
        const Diagnose d =
            Rechnung(r.beispiel.aufgabe).diagnose(std::to_string(r.beispiel.falscherWert));
        EXPECT_TRUE(std::find(d.fehler.begin(), d.fehler.end(), r.id) != d.fehler.end()) << r.id;
    }

    // The grid: one row per pupil, right answers per task at its foot.
    const Raster grid = raster(u, false);
    ASSERT_EQ(grid.zellen.size(), 28u);
    for (int t = 0; t < 20; ++t) {
        int right = 0;
        for (const auto& results : c.results)
            right += results[static_cast<std::size_t>(t)].right ? 1 : 0;
        EXPECT_EQ(grid.richtigProAufgabe[static_cast<std::size_t>(t)], right) << "task " << t + 1;
    }
}

// A table pasted from a learning platform, with a header, noise, a duplicate, a typo, the
// sheet's own code and a line without a name.
TEST(Klasse, PastedTextWithNamesNoiseDuplicateAndTypo) {
    const SimulatedClass c = simulatedClass(6);
    QString typo = c.codes[4];
    typo[1] = typo[1] == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
    QString typo2 = c.codes[5];
    typo2[6] = typo2[6] == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
    QString lower = c.codes[1].toLower();
    lower.replace(u'-', u' ');
    const QString text = QStringLiteral("Abgaben Klasse 7b, Mathematik\n"
                                        "Name\tAbgabe\tDatum\n"
                                        "Anna Berg\t%1\t17.12.2026\n"
                                        "Ben Kraus\t%2\t17.12.2026\n"
                                        "\n"
                                        "Cem Yilmaz\t%3\t17.12.2026\n"
                                        "Dana Wolf\t%4\t18.12.2026\n"
                                        "Emil Sauer\t%5\t17.12.2026\n"
                                        "Fatma Demir\tABCD-EFGH-JK99\t17.12.2026\n"
                                        "Greta Hahn\t%6\t17.12.2026\n"
                                        "Blatt: %7\n"
                                        "%8\n"
                                        "MAX BERG %9\n")
                             .arg(c.codes[0], lower, c.codes[2], c.codes[0], typo, c.codes[5],
                                  QString::fromStdString(formatCode(classSet)), c.codes[3], typo2);
    const RunResult run = runKlasse(
        {QStringLiteral("--blatt"), QString::fromStdString(formatCode(classSet))}, text.toUtf8());
    ASSERT_TRUE(run.ok()) << run.describe();
    const QString out = run.output();
    // Found: 8 codes, the garbage and the sheet's code; read: the 6 without a typo.
    EXPECT_TRUE(out.contains(QStringLiteral("6 von 10 Codes gelesen"))) << out.toStdString();
    // A name in capitals beside a mistyped code stays a name.
    EXPECT_TRUE(out.contains(QStringLiteral("Zeile 13: »%1«").arg(typo2))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Gemeint ist vielleicht %1 (MAX BERG)").arg(c.codes[5])))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Zeile 9: »ABCD-EFGH-JK99«"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Zeile 11: »%1« ist der Code eines Rechenblatts")
                                 .arg(QString::fromStdString(formatCode(classSet)))))
        << out.toStdString();
    // The typo: one suggestion, the right code, with the pupil's name.
    EXPECT_TRUE(out.contains(QStringLiteral("Zeile 8: »%1«").arg(typo))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Gemeint ist vielleicht %1 (Emil Sauer)").arg(c.codes[4])))
        << out.toStdString();
    // Anna and Dana handed in variant A's code.
    EXPECT_TRUE(out.contains(
        QStringLiteral("Variante A ist 2-mal abgegeben, mit demselben Code: Anna Berg, Dana Wolf.")))
        << out.toStdString();
    // Variant E is missing (its code had the typo); the last line has no name.
    EXPECT_TRUE(out.contains(QStringLiteral("Es fehlt Variante E."))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\nVariante D: "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\nBen Kraus: "))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("17.12"))) << "a date taken for a name";
}

// The PDF as a teacher's viewer reads it, with names and without.
TEST(Klasse, PdfReadsBackWithTheOverview) {
    const SimulatedClass c = simulatedClass(28);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("codes.txt"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table(c).toUtf8());
    file.close();
    const Uebersicht u = auswerten(classSet, table(c).toStdString());
    for (const bool hide : {false, true}) {
        const QString pdf = dir.filePath(hide ? QStringLiteral("ohne.pdf") : QStringLiteral("mit.pdf"));
        QStringList arguments{QStringLiteral("--blatt"),
                              QString::fromStdString(formatCode(classSet)), QStringLiteral("--out"),
                              pdf, input};
        if (hide) arguments << QStringLiteral("--ohne-namen");
        const RunResult run = runKlasse(arguments);
        ASSERT_TRUE(run.ok()) << run.describe();
        const QString text = pdfText(pdf);
        for (const char* part : {"Klassenübersicht", "28 von 28 Codes gelesen",
                                 "Was die Klasse falsch macht", "Was als Nächstes",
                                 "Schüler und Aufgaben", "nicht zur Benotung"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        const RegelBild& top = u.regeln.front();
        EXPECT_TRUE(
            text.contains(QStringLiteral("1. %1").arg(QString::fromStdString(top.kurzname))));
        EXPECT_TRUE(text.contains(QStringLiteral("wahrscheinlich bei %1 von 28, möglich bei %2 von 28")
                                      .arg(top.wahrscheinlich)
                                      .arg(top.moeglich)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(top.beispiel.aufgabe)))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Kind ")), !hide);
        // Without names each row of the grid is its variant.
        EXPECT_EQ(text.count(QStringLiteral("Variante ")) >= 28, hide);
        // The grid's foot: right answers per task.
        QStringList foot;
        for (const int n : raster(u, hide).richtigProAufgabe)
            foot << QString::number(n);
        EXPECT_TRUE(text.contains(QStringLiteral("richtig ") + foot.join(QLatin1Char(' '))))
            << text.toStdString();
    }
}

TEST(Klasse, CsvHoldsTheGridAndDefusesFormulas) {
    const SimulatedClass c = simulatedClass(3);
    const QString text = QStringLiteral("=SUMME(A1) %1\n%2\n").arg(c.codes[0], c.codes[1]);
    const Uebersicht u = auswerten(classSet, text.toStdString());
    const QStringList lines =
        QString::fromStdString(alsCsv(u, false)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"Schüler\";\"Variante\";\"Aufgabe 1\"")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"'=SUMME(A1)\";\"A\";")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"Variante B\";\"B\";")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\"Richtig\";\"\";")));
    EXPECT_EQ(lines[1].count(u';'), 21);
}

// Whatever the input, a clear answer and no crash.
TEST(Klasse, AnyInputGetsAnAnswer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SimulatedClass c = simulatedClass(1);
    QByteArray binary;
    runtime::Generator random(5);
    for (int i = 0; i < 200000; ++i)
        binary += static_cast<char>(random.below(256));
    QByteArray huge;
    while (huge.size() < 10 * 1024 * 1024)
        huge += "Zeile mit Text 7K3P und mehr und 123456 Zeichen\n";
    huge += c.codes[0].toUtf8() + "\n";
    QByteArray manyLines(1000000, '\n');
    manyLines += c.codes[0].toUtf8();
    QByteArray oneLongLine(3 * 1024 * 1024, 'A');
    const struct {
        const char* name;
        QByteArray input;
        int status;
        const char* says;
    } cases[] = {
        {"empty", {}, 1, "kein Ergebniscode"},
        {"binary", binary, -1, "Codes gelesen"},
        {"10 MB of text", huge, 0, "1 von 1 Codes gelesen"},
        {"a million lines", manyLines, 0, "1 von 1 Codes gelesen"},
        {"one long line", oneLongLine, -1, "Codes gelesen"},
    };
    for (const auto& t : cases) {
        const QString path = dir.filePath(QString::fromLatin1(t.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(t.input);
        file.close();
        const QString blatt = QString::fromStdString(formatCode(classSet));
        // From the file, and on standard input, which a pipe hands over in parts.
        for (const bool piped : {false, true}) {
            const RunResult run = piped ? runKlasse({QStringLiteral("--blatt"), blatt}, t.input)
                                        : runKlasse({QStringLiteral("--blatt"), blatt, path});
            const std::string name = std::string(t.name) + (piped ? " (piped)" : "");
            ASSERT_TRUE(run.finished) << name << ": " << run.describe();
            if (t.status >= 0) {
                EXPECT_EQ(run.exitCode, t.status) << name << ": " << run.describe();
            }
            EXPECT_LE(run.exitCode, 1) << name;
            EXPECT_TRUE((run.output() + run.errors()).contains(QString::fromUtf8(t.says)))
                << name << ": " << run.describe();
        }
    }
    // A file that is not there, a folder, a wrong sheet code, a wrong threshold.
    const RunResult missing =
        runKlasse({QStringLiteral("--blatt"), QString::fromStdString(formatCode(classSet)),
                   dir.filePath(QStringLiteral("nein"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors().contains(QStringLiteral("kann"))) << missing.describe();
    EXPECT_EQ(runKlasse({QStringLiteral("--blatt"), QString::fromStdString(formatCode(classSet)),
                         dir.path()})
                  .exitCode,
              1);
    EXPECT_EQ(runKlasse({QStringLiteral("--blatt"), QStringLiteral("2222-4USB-XCH")}).exitCode, 2);
    EXPECT_EQ(runKlasse({QStringLiteral("--blatt"), QString::fromStdString(formatCode(classSet)),
                         QStringLiteral("--ganze-klasse"), QStringLiteral("0")})
                  .exitCode,
              2);
    EXPECT_EQ(
        runKlasse({QStringLiteral("--blatt"), QString::fromStdString(formatCode(classSet)),
                   QStringLiteral("--out"), dir.filePath(QStringLiteral("no/such/folder.pdf"))},
                  c.codes[0].toUtf8())
            .exitCode,
        2);
}

// The thresholds are options: a higher share for the whole class turns it into a group.
TEST(Klasse, ThresholdsAreOptions) {
    const SimulatedClass c = simulatedClass(28);
    const QString sheet = QString::fromStdString(formatCode(classSet));
    const RunResult usual = runKlasse({QStringLiteral("--blatt"), sheet}, table(c).toUtf8());
    const RunResult strict = runKlasse({QStringLiteral("--blatt"), sheet, QStringLiteral("--ganze-klasse"),
                                        QStringLiteral("90"), QStringLiteral("--gruppe"),
                                        QStringLiteral("50")},
                                       table(c).toUtf8());
    ASSERT_TRUE(usual.ok() && strict.ok()) << usual.describe() << strict.describe();
    const QString rule = QStringLiteral("Minus vor einer negativen Zahl: ");
    EXPECT_TRUE(usual.output().contains(rule + QStringLiteral("mit der ganzen Klasse.")));
    EXPECT_FALSE(strict.output().contains(rule + QStringLiteral("mit der ganzen Klasse.")));
    EXPECT_TRUE(strict.output().contains(rule + QStringLiteral("einzeln mit ")));
}

// A code written by a newer version, whose rule list is longer, is shown as unreadable with the
// reason, not read wrongly; the codes beside it are read as usual.
TEST(Klasse, CodeOfANewerRuleListIsUnreadableWithItsReason) {
    const SimulatedClass c = simulatedClass(3);
    SheetCode sheet = classSet;
    sheet.variant = c.pupils[2].variante;
    const std::string newer = formatResultCodeForRuleList(
        sheet, drawVariant(sheet), c.results[2], static_cast<int>(resultRuleIds().size()) + 1);
    const std::string text = "Anna\t" + c.codes[0].toStdString() + "\nBen\t" +
                             c.codes[1].toStdString() + "\nCem\t" + newer + "\n";
    const Uebersicht u = auswerten(classSet, text);
    EXPECT_EQ(u.gefunden, 3);
    EXPECT_EQ(u.gelesen, 2);
    ASSERT_EQ(u.unlesbar.size(), 1u);
    EXPECT_EQ(u.unlesbar[0].zeile, 3);
    EXPECT_EQ(u.unlesbar[0].grund,
              "»" + newer +
                  "« ist mit einer neueren Version von Rechnolo geschrieben, die mehr "
                  "Fehlerregeln kennt; bitte mit dieser neueren Version auswerten.");
    EXPECT_TRUE(u.unlesbar[0].vorschlag.empty());
    const std::string shown = alsText(u, false);
    EXPECT_NE(shown.find("Zeile 3: »" + newer + "« ist mit einer neueren Version"),
              std::string::npos)
        << shown;
}
