// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The result codes of a made-up class, for trying the class overview without pupils: one line
// "NAME<TAB>CODE" for each variant of the class set (or the code alone with --ohne-namen).
//   ergebniscodes --blatt CODE --varianten N [--seed S] [--ohne-namen]
// Each pupil gets one favourite wrong rule; a task is right 6 times in 10, otherwise wrong with
// the favourite (and now and then a second rule) where the rule can stand in that term, else
// with no rule. The same arguments give the same lines.
#include "runtime/runtime.h"
#include "support/toolcommandline.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const names[] = {"Anna",  "Ben",   "Can",   "Dana",  "Emil",  "Fatma", "Greta",
                             "Hugo",  "Ida",   "Jonas", "Kim",   "Lena",  "Mats",  "Nele",
                             "Ole",   "Pia",   "Quinn", "Rosa",  "Sami",  "Tara",  "Udo",
                             "Vera",  "Wim",   "Xenia", "Yusuf", "Zoe",   "Arne",  "Bela",
                             "Cleo",  "Dilan", "Elif",  "Finn",  "Gina",  "Hanna", "Ilias",
                             "Jule",  "Karl",  "Lia",   "Mia",   "Noah"};

} // namespace

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("ergebniscodes"),
        QStringLiteral("--blatt CODE --varianten N [--seed S] [--ohne-namen]"),
        QStringLiteral("Schreibt die Ergebniscodes einer ausgedachten Klasse, eine Zeile je\n"
                       "Variante: Name, Tabulator, Code.\n"));
    const auto blatt = line.addOption(QStringLiteral("blatt"), QStringLiteral("CODE"),
                                      QStringLiteral("der Code eines Blatts des Klassensatzes"),
                                      true);
    const auto varianten = line.addOption(QStringLiteral("varianten"), QStringLiteral("N"),
                                          QStringLiteral("so viele Kinder, 1 bis 40"), true);
    const auto seed = line.addOption(QStringLiteral("seed"), QStringLiteral("S"),
                                     QStringLiteral("Startwert der ausgedachten Fehler (sonst 1)"));
    const auto ohneNamen = line.addOption(QStringLiteral("ohne-namen"), QString(),
                                          QStringLiteral("nur die Codes"));
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;

    using namespace rechnolo;
    const tasks::CodeReading reading = tasks::readCode(line.value(blatt).toStdString());
    if (!reading.code) return line.refuse(QString::fromStdString(reading.problem));
    bool ok = false;
    const int n = line.value(varianten).toInt(&ok);
    if (!ok || n < 1 || n > tasks::maxVariants)
        return line.refuse(QStringLiteral("--varianten muss eine Zahl von 1 bis 40 sein"));
    const std::uint32_t s = line.isSet(seed) ? line.value(seed).toUInt() : 1;

    runtime::Generator random(s);
    const std::vector<std::string>& rules = tasks::resultRuleIds();
    for (int v = 0; v < n; ++v) {
        tasks::SheetCode sheet = *reading.code;
        sheet.variant = v;
        const std::vector<tasks::Term> terms = tasks::drawVariant(sheet);
        const std::string& favourite =
            rules[static_cast<std::size_t>(random.below(int(rules.size())))];
        std::vector<tasks::TaskResult> results(terms.size());
        for (tasks::TaskResult& result : results) {
            if (random.below(10) < 6) continue;
            result.right = false;
            if (random.below(10) < 8) result.rules.push_back(favourite);
            if (random.below(10) < 2) {
                const std::string& second =
                    rules[static_cast<std::size_t>(random.below(int(rules.size())))];
                if (std::find(result.rules.begin(), result.rules.end(), second) ==
                    result.rules.end())
                    result.rules.push_back(second);
            }
        }
        const QString code = QString::fromStdString(tasks::formatResultCode(sheet, terms, results));
        const QString text = line.isSet(ohneNamen)
                                 ? code
                                 : QString::fromLatin1(names[v % std::size(names)]) + '\t' + code;
        cli::print(stdout, text + '\n');
    }
    return 0;
}
