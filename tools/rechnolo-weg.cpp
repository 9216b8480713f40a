// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked solution and the likely mistake for terms outside the window:
//   rechnolo-weg < lines of TERM<TAB>ANSWER      one JSON object a line, in the input's order
//   rechnolo-weg --term TERM [--answer A]         the steps, then the hints, for people
// A line is split at its first TAB; a line without one has no answer and gives an error object,
// as does a line whose term cannot be read; the tool then goes on with the next line. One CR at
// the end of a line is dropped, so files written on Windows read the same. The status is 0 unless
// standard input cannot be read (1); a wrong command line gives a message and 2.
#include "check/answer.h"
#include "tasks/loesungsweg.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace rechnolo;

const char programName[] = "rechnolo-weg";

QString helpText() {
    return QStringLiteral(
        "Aufruf: rechnolo-weg < EINGABE\n"
        "       rechnolo-weg --term TERM [--answer ANTWORT]\n"
        "\n"
        "Rechnet Terme, wie Rechnolo sie stellt, Schritt für Schritt vor und nennt den\n"
        "wahrscheinlichen Fehler hinter einer falschen Antwort.\n"
        "\n"
        "Ohne Option liest es Zeilen der Form TERM<TAB>ANTWORT und schreibt zu jeder Zeile\n"
        "ein JSON-Objekt auf eine Zeile: term, value, steps, answer, verdict, mistakes,\n"
        "hints, spoken. Zu einer Zeile ohne Term oder ohne TAB schreibt es {\"term\": ...,\n"
        "\"error\": ...} und macht mit der nächsten Zeile weiter.\n"
        "\n"
        "Optionen:\n"
        "  --term TERM       schreibt die Schritte zu TERM, einen je Zeile\n"
        "  --answer ANTWORT  schreibt danach die Hinweise zu dieser Antwort (nur mit --term)\n"
        "  -h, --help        zeigt diese Hilfe\n");
}

int fail(const QString& message) {
    const QString text = QStringLiteral("%1: %2\nHilfe gibt »%1 --help«.\n")
                             .arg(QLatin1String(programName), message);
    std::fputs(text.toUtf8().constData(), stderr);
    return 2;
}

// The option as it was typed that the parser found unknown under the given name.
QString typedOption(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) break;
        QString bare = argument;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare.section(QLatin1Char('='), 0, 0) == name) return argument;
    }
    return QStringLiteral("--") + name;
}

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
    const tasks::Loesungsweg weg = tasks::loesungsweg(term);
    if (!weg.error.isEmpty()) return errorLine(term, weg.error);
    const bool right = isRightAnswer(answer, static_cast<std::int32_t>(weg.value));
    return QStringLiteral("{\"term\": %1, \"value\": %2, \"steps\": %3, \"answer\": %4, "
                          "\"verdict\": %5, \"mistakes\": %6, \"hints\": %7, \"spoken\": %8}\n")
        .arg(json(term), QString::number(weg.value), json(weg.steps), json(answer),
             json(right ? QStringLiteral("richtig") : QStringLiteral("falsch")),
             json(tasks::wahrscheinlicheFehler(term, answer)), json(tasks::hinweise(term, answer)),
             json(weg.spoken));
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
    const tasks::Loesungsweg weg = tasks::loesungsweg(term);
    if (!weg.error.isEmpty()) {
        std::fputs(
            (QStringLiteral("rechnolo-weg: ") + weg.error + QLatin1Char('\n')).toUtf8().constData(),
            stderr);
        return 1;
    }
    write(weg.steps.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    if (answer) {
        const QStringList hints = tasks::hinweise(term, *answer);
        if (!hints.isEmpty())
            write(QLatin1Char('\n') + hints.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption termOption(QStringLiteral("term"), QString(), QStringLiteral("TERM"));
    const QCommandLineOption answerOption(QStringLiteral("answer"), QString(),
                                          QStringLiteral("ANTWORT"));
    parser.addOption(help);
    parser.addOption(termOption);
    parser.addOption(answerOption);
    const bool parsed = parser.parse(arguments);

    if (parser.isSet(help)) {
        write(helpText());
        return 0;
    }
    if (!parser.unknownOptionNames().isEmpty())
        return fail(QStringLiteral("unbekannte Option »%1«")
                        .arg(typedOption(arguments, parser.unknownOptionNames().first())));
    if (!parsed) {
        // The one other mistake the parser finds: an option without its value.
        for (const char* name : {"term", "answer"})
            if (arguments.last().endsWith(QLatin1String(name)))
                return fail(QStringLiteral("»--%1« braucht einen Wert").arg(QLatin1String(name)));
        return fail(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("unerwartetes Argument »%1«").arg(parser.positionalArguments().first()));
    for (const QCommandLineOption* option : {&termOption, &answerOption})
        if (parser.values(*option).size() > 1)
            return fail(
                QStringLiteral("»--%1« ist doppelt angegeben").arg(option->names().first()));
    if (parser.isSet(answerOption) && !parser.isSet(termOption))
        return fail(QStringLiteral("»--answer« gilt nur zusammen mit »--term«"));

    if (parser.isSet(termOption))
        return showTerm(parser.value(termOption), parser.isSet(answerOption)
                                                      ? std::optional(parser.value(answerOption))
                                                      : std::nullopt);
    return readLines();
}
