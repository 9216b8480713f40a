// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The term in spoken words, for screen readers.
#include "daten.h"
#include "lesen.h"

namespace rechnolo::tasks {

namespace {

QString spokenForm(const QString& term) {
    QStringList words;
    for (qsizetype i = 0; i < term.size();) {
        const QChar c = term[i];
        if (c.isDigit()) {
            qsizetype end = i;
            while (end < term.size() && term[end].isDigit())
                ++end;
            // Leading zeros are not spoken; the parser has already bounded the number.
            words << QString::number(term.mid(i, end - i).toLongLong());
            i = end;
            continue;
        }
        if (c == u'(')
            words << QStringLiteral("Klammer auf");
        else if (c == u')')
            words << QStringLiteral("Klammer zu");
        else if (c == middleDot)
            words << QStringLiteral("mal");
        else if (c == u'+')
            words << QStringLiteral("plus");
        else if (c == u'-')
            words << QStringLiteral("minus");
        ++i;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

std::string Rechnung::spoken() const {
    return d_->error.empty() ? spokenForm(d_->qterm).toStdString() : std::string();
}

std::optional<std::string> gesprochen(std::string_view text) {
    const QString term = rechnung::timesSigns(rechnung::qs(text));
    if (!rechnung::lesen(term).error.isEmpty()) return std::nullopt;
    return spokenForm(term).toStdString();
}

} // namespace rechnolo::tasks
