// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fund.h"

#include <algorithm>

namespace rechnolo::tasks::klasse::intern {

std::optional<Attempt> readRun(const SheetCode& set, const Run& run, int variants) {
    const int n = static_cast<int>(run.words.size());
    for (int span = n; span >= 1; --span)
        for (int first = 0; first + span <= n; ++first) {
            const QString text = run.words.mid(first, span).join(QLatin1Char(' '));
            const int length = compactLength(text);
            if (length < minResultCodeLength || length % 4 != 0) continue;
            ResultReading reading = readResultCode(set, text, variants);
            if (reading.ok()) return Attempt{text, std::move(reading)};
        }
    return std::nullopt;
}

QString trimmedRun(const Run& run) {
    const auto marked = [](const QString& w) {
        return std::any_of(w.begin(), w.end(),
                           [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
    };
    QStringList words = run.words;
    while (words.size() > 1 && !marked(words.front()) &&
           compactLength(words.mid(1).join(QLatin1Char(' '))) >= minResultCodeLength)
        words.removeFirst();
    while (words.size() > 1 && !marked(words.back()) &&
           compactLength(words.mid(0, words.size() - 1).join(QLatin1Char(' '))) >= minResultCodeLength)
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

std::optional<std::pair<QString, ResultReading>> suggestion(const SheetCode& set,
                                                            const QString& text, int variants) {
    QString compact;
    for (const QChar c : text)
        if (c != QLatin1Char('-') && !c.isSpace()) compact += c.toUpper();
    if (compact.size() < minResultCodeLength || compact.size() % 4 != 0 ||
        compact.size() > maxResultCodeLength(set.count))
        return std::nullopt;
    int foreign = 0;
    for (const QChar c : compact)
        foreign += isCodeCharacter(c) ? 0 : 1;
    if (foreign > 1) return std::nullopt;
    std::optional<std::pair<QString, ResultReading>> found;
    for (int i = 0; i < compact.size(); ++i) {
        if (foreign == 1 && isCodeCharacter(compact[i])) continue;
        for (const char* p = codeAlphabet; *p; ++p) {
            if (compact[i] == QLatin1Char(*p)) continue;
            QString candidate = compact;
            candidate[i] = QLatin1Char(*p);
            ResultReading reading = readResultCode(set, candidate, variants);
            if (!reading.ok()) continue;
            if (found) return std::nullopt; // two: the teacher must ask
            QString shown;
            for (int k = 0; k < candidate.size(); ++k) {
                if (k > 0 && k % 4 == 0) shown += QLatin1Char('-');
                shown += candidate[k];
            }
            found = std::make_pair(shown, std::move(reading));
        }
    }
    return found;
}

QString formatted(const QString& text) {
    QString compact;
    for (const QChar c : text)
        if (c != QLatin1Char('-') && !c.isSpace()) compact += c.toUpper();
    QString shown;
    for (int k = 0; k < compact.size(); ++k) {
        if (k > 0 && k % 4 == 0) shown += QLatin1Char('-');
        shown += compact[k];
    }
    return shown;
}

} // namespace rechnolo::tasks::klasse::intern
