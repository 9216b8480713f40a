// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution and the likely mistake for terms outside the window:
//   rechnolo-weg < lines of TERM<TAB>ANSWER      one JSON object a line, in the input's order
//   rechnolo-weg --term TERM [--answer A]         the steps, then the verdict and the hints,
//                                                 for people
// A line is split at its first TAB; a line without one has no answer and gives an error object,
// as does a line whose term cannot be read; the tool then goes on with the next line. One CR at
// the end of a line is dropped, so files written on Windows read the same. The status is 0 unless
// standard input cannot be read (1); a wrong command line gives a message and 2.
#include "check/answer.h"
#include "support/toolcommandline.h"
#include "tasks/loesungsweg.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace rechnolo;

void write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

// A JSON string: quotes, backslashes and control characters escaped, everything else as UTF-8.
QString json(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == u'"')
            out += QStringLiteral("\\\"");
        else if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
            // A lone surrogate cannot be written as UTF-8; as an escape the line stays valid.
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString json(const QStringList& list) {
    QStringList items;
    for (const QString& s : list)
        items << json(s);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString errorLine(const QString& term, const QString& error) {
    return QStringLiteral("{\"term\": %1, \"error\": %2}\n").arg(json(term), json(error));
}

QString answerLine(const QString& line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return errorLine(line,
                         QStringLiteral("Die Antwort fehlt: eine Zeile ist TERM, TAB, ANTWORT."));
    const QString term = line.left(tab);
    const QString answer = line.mid(tab + 1);
    const tasks::Rechnung rechnung(term);
    if (!rechnung.error().isEmpty()) return errorLine(term, rechnung.error());
    const bool right =
        isRightAnswer(answer.toStdString(), static_cast<std::int32_t>(rechnung.value()));
    const tasks::Diagnose diagnose = rechnung.diagnose(answer);
    const QString where =
        diagnose.wo ? QStringLiteral("{\"step\": %1, \"had\": %2, \"right\": %3}")
                          .arg(QString::number(diagnose.wo->schritt + 1), // counted from 1 for people
                               json(QString::number(diagnose.wo->hatte)),
                               json(QString::number(diagnose.wo->richtig)))
                    : QStringLiteral("null");
    return QStringLiteral("{\"term\": %1, \"value\": %2, \"steps\": %3, \"answer\": %4, "
                          "\"verdict\": %5, \"mistakes\": %6, \"hints\": %7, \"where\": %8, "
                          "\"spoken\": %9}\n")
        .arg(json(rechnung.term()), QString::number(rechnung.value()), json(rechnung.steps()), json(answer),
             json(right ? QStringLiteral("richtig") : QStringLiteral("falsch")),
             json(diagnose.fehler), json(right ? QStringList() : diagnose.hinweise), where,
             json(rechnung.spoken()));
}

int readLines() {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length;
    while ((length = ::getline(&buffer, &capacity, stdin)) >= 0) {
        QByteArray bytes(buffer, length);
        if (bytes.endsWith('\n')) bytes.chop(1);
        if (bytes.endsWith('\r')) bytes.chop(1);
        write(answerLine(QString::fromUtf8(bytes)));
        std::fflush(stdout);
    }
    std::free(buffer);
    if (std::ferror(stdin)) {
        std::fputs("rechnolo-weg: Die Eingabe kann nicht gelesen werden.\n", stderr);
        return 1;
    }
    return 0;
}

int showTerm(const QString& term, const std::optional<QString>& answer) {
    const tasks::Rechnung rechnung(term);
    if (!rechnung.error().isEmpty()) {
        std::fputs((QStringLiteral("rechnolo-weg: ") + rechnung.error() + QLatin1Char('\n'))
                       .toUtf8()
                       .constData(),
                   stderr);
        return 1;
    }
    write(rechnung.steps().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    if (answer) {
        // The verdict as a row of the window gives it, for any answer, a number or not.
        write(isRightAnswer(answer->toStdString(), static_cast<std::int32_t>(rechnung.value()))
                  ? QStringLiteral("richtig\n")
                  : QStringLiteral("falsch, richtig ist %1\n").arg(rechnung.value()));
        const tasks::Diagnose diagnose = rechnung.diagnose(*answer);
        QStringList lines = diagnose.richtig ? QStringList() : diagnose.hinweise;
        if (diagnose.wo) lines << diagnose.wo->satz;
        if (!lines.isEmpty())
            write(QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    tools::ToolCommandLine line(
        QStringLiteral("rechnolo-weg"),
        QStringLiteral("< EINGABE\n       rechnolo-weg --term TERM [--answer ANTWORT]"),
        QStringLiteral(
            "Rechnet Terme, wie Rechnolo sie stellt, Schritt für Schritt vor und nennt den\n"
            "wahrscheinlichen Fehler hinter einer falschen Antwort.\n"
            "\n"
            "Ohne Option liest es Zeilen der Form TERM<TAB>ANTWORT und schreibt zu jeder Zeile\n"
            "ein JSON-Objekt auf eine Zeile: term, value, steps, answer, verdict, mistakes,\n"
            "hints, where, spoken. Zu einer Zeile ohne Term oder ohne TAB schreibt es\n"
            "{\"term\": ..., \"error\": ...} und macht mit der nächsten Zeile weiter.\n"));
    const auto termOption =
        line.addOption(QStringLiteral("term"), QStringLiteral("TERM"),
                       QStringLiteral("schreibt die Schritte zu TERM, einen je Zeile"));
    const auto answerOption = line.addOption(
        QStringLiteral("answer"), QStringLiteral("ANTWORT"),
        QStringLiteral("schreibt danach, ob sie richtig ist, und die Hinweise\n"
                       "zu ihr (nur mit --term)"));
    int status = 0;
    if (!line.read(tools::ToolCommandLine::argumentsOf(argc, argv), status)) return status;
    if (line.isSet(answerOption) && !line.isSet(termOption))
        return line.refuse(QStringLiteral("»--answer« gilt nur zusammen mit »--term«"));

    if (line.isSet(termOption))
        return showTerm(line.value(termOption), line.isSet(answerOption)
                                                    ? std::optional(line.value(answerOption))
                                                    : std::nullopt);
    return readLines();
}
