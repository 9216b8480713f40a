// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolcommandline.h"

#include "runtime/runtime.h"

#include <cstdio>

namespace tools {

namespace {

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString quoted(const QString& text) {
    return QStringLiteral("»%1«").arg(text);
}

} // namespace

ToolCommandLine::ToolCommandLine(const QString& name, const QString& synopsis,
                                 const QString& description)
    : name_(name), synopsis_(synopsis), description_(description),
      help_(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
      version_(QStringList{QStringLiteral("v"), QStringLiteral("version")}) {
    // One dash and a word is a long option, as in the program's own command line.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(help_);
}

QCommandLineOption ToolCommandLine::addOption(const QString& name, const QString& valueName,
                                              const QString& description, bool required) {
    QCommandLineOption option(name);
    if (!valueName.isEmpty()) option.setValueName(valueName);
    parser_.addOption(option);
    options_.push_back({option, valueName, description, required});
    return option;
}

void ToolCommandLine::setVersionText(const QString& text) {
    versionText_ = text;
    parser_.addOption(version_);
}

QStringList ToolCommandLine::argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString ToolCommandLine::helpText() const {
    QString text =
        QStringLiteral("Aufruf: %1 %2\n\n%3\nOptionen:\n").arg(name_, synopsis_, description_);
    const auto line = [](const QString& left, const QString& right) {
        return QStringLiteral("  %1  %2\n").arg(left.leftJustified(18), right);
    };
    text += line(QStringLiteral("-h, --help"), QStringLiteral("zeigt diese Hilfe"));
    if (!versionText_.isEmpty())
        text += line(QStringLiteral("-v, --version"),
                     QStringLiteral("zeigt die Versionsnummer und die Lizenz"));
    for (const Described& d : options_) {
        QString left = QStringLiteral("--") + d.option.names().first();
        if (!d.valueName.isEmpty()) left += QLatin1Char(' ') + d.valueName;
        QStringList descriptionLines = d.description.split(QLatin1Char('\n'));
        text += line(left, descriptionLines.takeFirst());
        for (const QString& more : descriptionLines)
            text += line(QString(), more);
    }
    return text;
}

int ToolCommandLine::refuse(const QString& reason) const {
    print(stderr, QStringLiteral("%1: %2\nHilfe gibt %3.\n")
                      .arg(name_, reason, quoted(name_ + QStringLiteral(" --help"))));
    return 2;
}

void ToolCommandLine::complain(const QString& message) const {
    print(stderr, QStringLiteral("%1: %2\n").arg(name_, message));
}

bool ToolCommandLine::read(const QStringList& arguments, int& status) {
    status = 0;
    const QString refusal = problem(arguments);
    if (parser_.isSet(help_)) {
        print(stdout, helpText());
        return false;
    }
    if (!versionText_.isEmpty() && parser_.isSet(version_)) {
        print(stdout, versionText_);
        return false;
    }
    if (refusal.isEmpty()) return true;
    status = refuse(refusal);
    return false;
}

QString ToolCommandLine::problem(const QStringList& arguments) {
    const bool parsed = parser_.parse(arguments);
    if (parser_.isSet(help_)) return QString();
    if (!versionText_.isEmpty() && parser_.isSet(version_)) return QString();
    if (!parser_.unknownOptionNames().isEmpty()) {
        const QString unknown = parser_.unknownOptionNames().first();
        return QStringLiteral("unbekannte Option %1")
            .arg(quoted(runtime::TypedOption(arguments, unknown, QStringLiteral("--") + unknown)));
    }
    if (!parsed) {
        // The parser's only other complaint: an option that takes a value came last.
        for (const Described& d : options_)
            if (!d.valueName.isEmpty() &&
                arguments.last() == QStringLiteral("--") + d.option.names().first())
                return QStringLiteral("%1 braucht einen Wert").arg(quoted(arguments.last()));
        return parser_.errorText();
    }
    for (const Described& d : options_) {
        const QString shown = quoted(QStringLiteral("--") + d.option.names().first());
        const qsizetype times = parser_.optionNames().count(d.option.names().first());
        if (times > 1) return QStringLiteral("%1 ist doppelt angegeben").arg(shown);
        if (d.required && times == 0) return QStringLiteral("%1 fehlt").arg(shown);
    }
    const QStringList positional = parser_.positionalArguments();
    if (positional.size() > mostArguments_)
        return QStringLiteral("unerwartetes Argument %1").arg(quoted(positional[mostArguments_]));
    if (positional.size() < leastArguments_) return QStringLiteral("es fehlt ein Argument");
    return QString();
}

bool readOutputFolder(ToolCommandLine& line, const QStringList& arguments, QDir& folder,
                      int& status) {
    line.expectArguments(1, 1);
    if (!line.read(arguments, status)) return false;
    folder = QDir(line.arguments().first());
    if (QDir().mkpath(folder.path())) return true;
    line.complain(QStringLiteral("kann den Ordner %1 nicht anlegen").arg(folder.path()));
    status = 1;
    return false;
}

QCommandLineOption addBoxOption(ToolCommandLine& line, bool required) {
    return line.addOption(
        QStringLiteral("box"), QStringLiteral("B"),
        QStringLiteral("die Schwierigkeit: 1 leicht, 2 schwerer, 3 noch schwerer (mit negativen\n"
                       "Zahlen), 4 nur positive Zahlen, none für kein Kästchen"),
        required);
}

bool readBox(const ToolCommandLine& line, const QCommandLineOption& option,
             std::array<bool, 4>& boxes) {
    const QString text = line.value(option);
    if (text == QLatin1String("none")) return true;
    bool ok = false;
    const int box = text.toInt(&ok);
    if (!ok || box < 1 || box > 4 || text != QString::number(box)) {
        line.refuse(
            QStringLiteral("--box muss none, 1, 2, 3 oder 4 sein, nicht %1").arg(quoted(text)));
        return false;
    }
    boxes[std::size_t(box - 1)] = true;
    return true;
}

} // namespace tools
