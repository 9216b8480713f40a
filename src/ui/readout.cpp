// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/readout.h"

#include "tasks/loesungsweg.h"

namespace rechnolo {

QString answerFieldName(int row) {
    return QStringLiteral("Antwort zu Aufgabe %1").arg(row);
}

QString taskName(int row, const QString& term) {
    // One arg call, so that nothing in the term is taken for a place marker.
    return QStringLiteral("Aufgabe %1: %2").arg(QString::number(row), term);
}

QString verdictName(int row, bool right, int value) {
    if (right) return QStringLiteral("Aufgabe %1: richtig").arg(row);
    return QStringLiteral("Aufgabe %1: falsch, richtig ist %2").arg(row).arg(value);
}

QString loesungswegName(int row) {
    return QStringLiteral("Lösungsweg zu Aufgabe %1").arg(row);
}

QString spokenTerm(const QString& term) {
    const std::optional<std::string> gesprochen = tasks::gesprochen(term.toStdString());
    return gesprochen ? QString::fromStdString(*gesprochen) : term;
}

QString countSentence(int answered, int right) {
    return QStringLiteral("Von %1 Aufgaben waren %2 richtig gelöst").arg(answered).arg(right);
}

QString streakSentence(int streak) {
    return QStringLiteral("Schon %1 fehlerfreie Aufgaben nacheinander").arg(streak);
}

namespace {

QString kurzname(const QString& id) {
    const tasks::Regel* regel = tasks::regel(id.toStdString());
    return regel ? QString::fromUtf8(regel->kurzname) : id;
}

} // namespace

QString uebungsaufgabeSatz(const QString& id) {
    return QStringLiteral("Übungsaufgabe zu „%1“").arg(kurzname(id));
}

QString sitztSatz(const QString& id) {
    return QStringLiteral("%1 sitzt jetzt.").arg(kurzname(id));
}

QString wieOftSatz(int n) {
    return QStringLiteral("Diesen Fehler hast du jetzt schon %1-mal gemacht.").arg(n);
}

QString uebungFolgtSatz(const QString& id) {
    return QStringLiteral("Dazu kommen jetzt ein paar Übungsaufgaben: „%1“.").arg(kurzname(id));
}

QString lehrerSatz(const QString& id) {
    return QStringLiteral("Frag deine Lehrerin oder deinen Lehrer nach „%1“.").arg(kurzname(id));
}

QString spokenCode(const QString& code) {
    QStringList groups;
    for (const QString& group : code.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        QStringList characters;
        for (const QChar c : group)
            characters << QString(c);
        groups << characters.join(QLatin1Char(' '));
    }
    return groups.join(QStringLiteral(", "));
}

QString sentences(const QStringList& texts) {
    QStringList closed;
    // A text that closes itself (a hint is a sentence already) gets no second full stop.
    for (const QString& text : texts) {
        if (text.isEmpty()) continue;
        const bool ends = text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!')) ||
                          text.endsWith(QLatin1Char('?'));
        closed << (ends ? text : text + QLatin1Char('.'));
    }
    return closed.join(QLatin1Char(' '));
}

} // namespace rechnolo
