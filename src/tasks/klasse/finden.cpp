// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding code-shaped strings, and the names beside them, in any pasted text.
#include "finden.h"

#include "tasks/klasse.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace rechnolo::tasks::klasse {

namespace intern {

namespace {

bool inAlphabet(QChar c) {
    const QChar upper = c.toUpper();
    for (const char* p = codeAlphabet; *p; ++p)
        if (upper == QLatin1Char(*p)) return true;
    return false;
}

} // namespace

bool isCodeCharacter(QChar c) {
    // Pasted lists are mostly ASCII, and every character of them is asked about: a table
    // answers those at once.
    static const std::array<bool, 128> ascii = [] {
        std::array<bool, 128> table{};
        for (char16_t i = 0; i < 128; ++i)
            table[i] = inAlphabet(QChar(i));
        return table;
    }();
    return c.unicode() < 128 ? ascii[c.unicode()] : inAlphabet(c);
}

int compactLength(const QString& text) {
    int n = 0;
    for (const QChar c : text)
        n += isCodeCharacter(c) ? 1 : 0;
    return n;
}

} // namespace intern

using namespace intern;

namespace {

// A word that may be part of a code: code characters and hyphens only, and not written like a
// name (a capital followed by small letters, "Anna"), which no one types for a code.
bool codeWord(const QString& word) {
    bool digit = false, lower = false, upper = false;
    for (const QChar c : word) {
        if (c == QLatin1Char('-')) continue;
        if (!isCodeCharacter(c)) return false;
        digit = digit || c.isDigit();
        lower = lower || c.isLower();
        upper = upper || c.isUpper();
    }
    return digit || !(lower && upper);
}

// 1 for a word in capitals, 2 in small letters, 0 for one without letters or with both.
int caseOf(const QString& word) {
    bool lower = false, upper = false;
    for (const QChar c : word) {
        lower = lower || c.isLower();
        upper = upper || c.isUpper();
    }
    return lower == upper ? 0 : (upper ? 1 : 2);
}

// Long enough and marked as a code: a digit, a hyphen, or written in capitals.
bool codeShaped(const QString& text) {
    if (compactLength(text) < minResultCodeLength) return false;
    bool digit = false, hyphen = false, lower = false;
    for (const QChar c : text) {
        digit = digit || c.isDigit();
        hyphen = hyphen || c == QLatin1Char('-');
        lower = lower || c.isLower();
    }
    return digit || hyphen || !lower;
}

// Lines longer than this are cut: no name or code is that long, and a huge line costs no time.
constexpr int longestLine = 2000;
// A run of code words longer than this is no code; its parts are not searched either.
constexpr int longestRun = 12;

// The runs of code words in one field of a line (fields end at tabs, semicolons, commas, bars).
std::vector<Run> runsOf(const QString& line) {
    static const QRegularExpression fieldEnd(QStringLiteral("[\\t;,|\"']"));
    std::vector<Run> runs;
    for (const QString& field : line.split(fieldEnd)) {
        Run run;
        int runCase = 0;
        for (const QString& word : field.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A code is typed in one case: "7K3P und mehr" is a group and two words.
            const int wordCase = caseOf(word);
            if (codeWord(word) && (runCase == 0 || wordCase == 0 || wordCase == runCase)) {
                run.words << word;
                runCase = runCase == 0 ? wordCase : runCase;
                continue;
            }
            if (!run.words.isEmpty()) runs.push_back(run);
            run = Run();
            runCase = 0;
            if (codeWord(word)) {
                run.words << word;
                runCase = wordCase;
            }
        }
        if (!run.words.isEmpty()) runs.push_back(run);
    }
    return runs;
}

// The name on a line: the fields that hold a letter, without the code; fields of numbers alone
// (row numbers, dates, points) are left out.
QString nameOf(const QString& line, const QString& code) {
    QString rest = line;
    const qsizetype at = rest.indexOf(code);
    if (at >= 0) rest.replace(at, code.size(), QStringLiteral("\t"));
    static const QRegularExpression separators(QStringLiteral("[\\t;,|\"']"));
    QStringList fields;
    for (const QString& field : rest.split(separators)) {
        const QString f = field.simplified();
        if (std::any_of(f.begin(), f.end(), [](QChar c) { return c.isLetter(); })) fields << f;
    }
    return fields.join(QLatin1Char(' ')).left(60);
}

} // namespace

std::vector<Fund> findeCodes(const QString& text) {
    std::vector<Fund> funde;
    int number = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        ++number;
        QString line = text.mid(start, std::min<qsizetype>(end - start, longestLine));
        // Control characters and odd blanks become blanks; tabs stay, they part the columns.
        for (QChar& c : line)
            if (c != QLatin1Char('\t') && (c.isSpace() || !c.isPrint())) c = QLatin1Char(' ');
        std::vector<Fund> here;
        // A line with fewer code characters than the shortest code holds none.
        if (compactLength(line) >= minResultCodeLength)
            for (const Run& run : runsOf(line))
                if (run.words.size() <= longestRun && codeShaped(run.text()))
                    here.push_back(Fund{number, run.text(), QString()});
        // The name goes with the code when it is the only one on its line.
        if (here.size() == 1) here.front().name = nameOf(line, here.front().text);
        funde.insert(funde.end(), here.begin(), here.end());
        if (end + 1 < text.size() && text[end] == QLatin1Char('\r') &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return funde;
}

} // namespace rechnolo::tasks::klasse
