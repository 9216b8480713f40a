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
#include "support/toolcommandline.h"
#include "tasks/loesungsweg.h"
#include "tasks/wegzeile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace rechnolo;

void write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int readLines() {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length;
    while ((length = ::getline(&buffer, &capacity, stdin)) >= 0) {
        std::string_view bytes(buffer, static_cast<std::size_t>(length));
        if (bytes.ends_with('\n')) bytes.remove_suffix(1);
        if (bytes.ends_with('\r')) bytes.remove_suffix(1);
        write(tasks::wegzeile(bytes));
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
    const tasks::Rechnung rechnung(term.toStdString());
    if (!rechnung.error().empty()) {
        std::fputs(("rechnolo-weg: " + rechnung.error() + "\n").c_str(), stderr);
        return 1;
    }
    const std::optional<std::string> antwort =
        answer ? std::optional(answer->toStdString()) : std::nullopt;
    write(tasks::wegtext(rechnung, antwort));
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
