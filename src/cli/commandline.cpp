// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commandline.h"

#include "notice/licence.h"
#include "notice/version.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <unistd.h>

namespace cli {

namespace {

// Turns the program's arguments into checked options and positional arguments, answers help,
// version and refusals, and watches over Qt's connection to the display. Options have to be
// declared before parse(), which fills given_, qtOrder_, positional_ and problem_ in one pass;
// isSet(), value() and qtArguments() read that state until the next parse(). An Option is an index
// into declared_, and given_ runs parallel to it. The list from qtArguments() has the form that
// QtArgv, displayGiven() and displayName() take. DisplayConnection shares the file-wide
// `connecting` with its message handler, so only one may exist at a time.
QString quoted(const QString& text) {
    return QStringLiteral("»%1«").arg(text);
}

// An argument that reads as an option: a dash and a letter, or two dashes. A dash before a
// digit starts a number (an answer of -7), and a dash alone names standard input.
bool looksLikeOption(const QString& argument) {
    // The size is tested first because argument[1] is read below: "-" and the empty text both end
    // here and become positional arguments.
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) return false;
    // The second dash of "--" is no digit either, so "--" counts as an option here and parse() has
    // to catch it before it looks up names.
    return !argument[1].isDigit();
}

// The option's name as typed: without its dashes and without "=value".
QString bareName(const QString& argument) {
    // "--out=a=b" becomes "out=a=b" and then "out"; "-out" gives the same name, so one and two
    // dashes mean the same option.
    QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return bare.section(QLatin1Char('='), 0, 0);
}

// As typed, without "=value".
QString typedName(const QString& argument) {
    return argument.section(QLatin1Char('='), 0, 0);
}

} // namespace

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    // Flushed at once, so that texts sent to standard output and standard error keep their order
    // when both go to the same place.
    std::fflush(stream);
}

// Keeps the program's path at index 0; parse() relies on that and starts at 1.
QStringList CommandLine::argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine::CommandLine(const QString& name, const QString& synopsis, const QString& description)
    : name_(name), synopsis_(synopsis), description_(description) {}

// The handle is the position in declared_, which stays valid because entries are only appended. A
// non-empty valueName is what makes the option take a value.
Option CommandLine::addOption(const QString& name, const QString& valueName,
                              const QString& description, bool required) {
    declared_.push_back({name, valueName, description, required, false, !valueName.isEmpty()});
    return {int(declared_.size()) - 1};
}

// There is no value name for the help here, so whether a value follows has to be told separately.
// Such an option is never required.
Option CommandLine::addQtOption(const QString& name, bool takesValue) {
    declared_.push_back({name, QString(), QString(), false, true, takesValue});
    return {int(declared_.size()) - 1};
}

// Whole arguments are compared, so "--help=x" is not help; parse() refuses that spelling in a
// branch of its own.
bool CommandLine::isHelp(const QString& argument) const {
    return argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
           argument == QLatin1String("-help");
}

bool CommandLine::isVersion(const QString& argument) const {
    return argument == QLatin1String("-v") || argument == QLatin1String("--version") ||
           argument == QLatin1String("-version");
}

// If a name was declared twice, the earlier declaration is the one found.
int CommandLine::find(const QString& argument) const {
    const QString bare = bareName(argument);
    for (std::size_t i = 0; i < declared_.size(); ++i)
        if (declared_[i].name == bare) return int(i);
    return -1;
}

// The index must be one that find() or an add function returned; it is not checked. The single
// dash for Qt's options matters beyond the help, as qtArguments() hands this spelling on.
QString CommandLine::shown(int index) const {
    const Declared& d = declared_[std::size_t(index)];
    return (d.qt ? QStringLiteral("-") : QStringLiteral("--")) + d.name;
}

CommandLine::Outcome CommandLine::parse(const QStringList& arguments) {
    // Everything from an earlier call is dropped, and each option declared so far gets an entry,
    // which the indexing below depends on.
    given_.assign(declared_.size(), Given{});
    qtOrder_.clear();
    positional_.clear();
    problem_.clear();
    bool help = false;
    bool version = false;
    // Only the first thing wrong is named; help and version are still looked for after it.
    const auto wrong = [&](const QString& reason) {
        if (problem_.isEmpty()) problem_ = reason;
    };
    // Whether an argument after an option that takes a value is that value. An option of this
    // line is none: "--out --box 1" lacks the file, and "--term --help" asks for help.
    const auto isValue = [&](const QString& argument) {
        // Only declared options are turned away: after "--out", the words "-7", "-" and an
        // undeclared "-x" are all taken as the value.
        return !(argument == QLatin1String("--") || isHelp(argument) || isVersion(argument) ||
                 (looksLikeOption(argument) && find(argument) >= 0));
    };
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" every argument is positional, even "--help".
        if (optionsEnded || !looksLikeOption(argument)) {
            positional_ << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (isHelp(argument)) {
            help = true;
            continue;
        }
        if (isVersion(argument)) {
            version = true;
            continue;
        }
        // Without this branch "--help=x" would reach find() and be reported as an unknown option.
        if (argument.contains(QLatin1Char('=')) &&
            (isHelp(typedName(argument)) || isVersion(typedName(argument)))) {
            wrong(QStringLiteral("%1 nimmt keinen Wert").arg(quoted(typedName(argument))));
            continue;
        }
        const int index = find(argument);
        if (index < 0) {
            wrong(QStringLiteral("unbekannte Option %1").arg(quoted(argument)));
            continue;
        }
        const Declared& d = declared_[std::size_t(index)];
        Given& g = given_[std::size_t(index)];
        const bool inlineValue = argument.contains(QLatin1Char('='));
        // A repeated option is still read to its end, so that its value is not mistaken for a
        // positional argument.
        if (g.set) wrong(QStringLiteral("%1 ist doppelt angegeben").arg(quoted(shown(index))));
        g.set = true;
        // Taking out an earlier mention first keeps each index in qtOrder_ once, at the place of
        // its last mention.
        qtOrder_.erase(std::remove(qtOrder_.begin(), qtOrder_.end(), index), qtOrder_.end());
        if (d.qt) qtOrder_.push_back(index);
        if (!d.takesValue) {
            if (inlineValue)
                wrong(QStringLiteral("%1 nimmt keinen Wert").arg(quoted(typedName(argument))));
            continue;
        }
        if (inlineValue) {
            // Everything after the first "=" is the value: "--out=a=b" gives "a=b", and "--out="
            // gives an empty value without complaint.
            g.value = argument.section(QLatin1Char('='), 1);
        } else if (i + 1 < arguments.size() && isValue(arguments[i + 1])) {
            // Advancing i consumes the value, so the loop does not read it again.
            g.value = arguments[++i];
        } else {
            // Here i stays put, so the next argument is still read in its own right.
            wrong(QStringLiteral("%1 braucht einen Wert").arg(quoted(argument)));
        }
    }
    // Returning here also skips the checks for required options and the argument count, so
    // "--help" alone works on any line. With both asked for, help wins.
    if (help || version) {
        problem_.clear();
        return help ? Outcome::Help : Outcome::Version;
    }
    for (std::size_t i = 0; i < declared_.size(); ++i)
        if (declared_[i].required && !given_[i].set)
            wrong(QStringLiteral("%1 fehlt").arg(quoted(shown(int(i)))));
    // With at most 1 argument allowed and two given, positional_[1] is the first surplus one and
    // is named.
    if (positional_.size() > mostArguments_)
        wrong(QStringLiteral("unerwartetes Argument %1").arg(quoted(positional_[mostArguments_])));
    else if (positional_.size() < leastArguments_)
        wrong(QStringLiteral("es fehlt ein Argument"));
    return problem_.isEmpty() ? Outcome::Run : Outcome::Refused;
}

bool CommandLine::read(const QStringList& arguments, int& status) {
    status = 0;
    switch (parse(arguments)) {
    case Outcome::Run:
        return true;
    case Outcome::Help:
        print(stdout, helpText());
        return false;
    case Outcome::Version:
        print(stdout, versionText());
        return false;
    case Outcome::Refused:
        status = refuse(problem_);
        return false;
    }
    return false;
}

// A default Option (index -1), or one used before parse(), counts as not set instead of reading
// outside given_.
bool CommandLine::isSet(Option option) const {
    return option.index >= 0 && std::size_t(option.index) < given_.size() &&
           given_[std::size_t(option.index)].set;
}

// Empty for an unset option, for a flag and for "--name=" alike; isSet() tells them apart.
QString CommandLine::value(Option option) const {
    return isSet(option) ? given_[std::size_t(option.index)].value : QString();
}

// Rebuilds the separate form whatever was typed: "--platform=xcb" comes out as "-platform" and
// "xcb".
QStringList CommandLine::qtArguments() const {
    QStringList list;
    for (const int index : qtOrder_) {
        list << shown(index);
        if (declared_[std::size_t(index)].takesValue) list << given_[std::size_t(index)].value;
    }
    return list;
}

QString CommandLine::helpText() const {
    // GNU's layout: short and long form side by side, a long form alone indented as if a short
    // one stood before it, and every description starting in the same column.
    struct Row {
        QString left;
        QString description;
    };
    std::vector<Row> rows{{QStringLiteral("-h, --help"), QStringLiteral("zeigt diese Hilfe")},
                          {QStringLiteral("-v, --version"),
                           QStringLiteral("zeigt die Versionsnummer und die Lizenz")}};
    for (const Declared& d : declared_) {
        if (d.qt) continue;
        QString left = QStringLiteral("    --") + d.name;
        if (!d.valueName.isEmpty()) left += QLatin1Char(' ') + d.valueName;
        rows.push_back({left, d.description});
    }
    qsizetype width = 18;
    for (const Row& row : rows)
        width = std::max(width, row.left.size());
    QString text = QStringLiteral("Aufruf: %1 %2\n\n%3\nOptionen:\n").arg(name_, synopsis_, description_);
    for (const Row& row : rows) {
        // split() yields one piece even for an empty description, so takeFirst() below has
        // something to take.
        QStringList lines = row.description.split(QLatin1Char('\n'));
        text += QStringLiteral("  %1  %2\n").arg(row.left.leftJustified(width), lines.takeFirst());
        // The 4 is the two blanks before the left column plus the two after it: at width 18,
        // further lines start after 22 blanks.
        for (const QString& more : lines)
            text += QString(width + 4, QLatin1Char(' ')) + more + QLatin1Char('\n');
    }
    if (!helpEnd_.isEmpty()) text += QLatin1Char('\n') + helpEnd_;
    return text;
}

QString CommandLine::versionText() const {
    return name_ + QLatin1Char(' ') + QString::fromUtf8(rechnolo::version) + QLatin1Char('\n') +
           QString::fromUtf8(rechnolo::licenceNotice);
}

QString CommandLine::refusalText(const QString& reason) const {
    // All three texts go into one arg() call, so a "%1" inside the reason is printed as it stands
    // and not replaced.
    return QStringLiteral("%1: %2\nHilfe gibt %3.\n")
        .arg(name_, reason, quoted(name_ + QStringLiteral(" --help")));
}

int CommandLine::refuse(const QString& reason) const {
    print(stderr, refusalText(reason));
    return 2;
}

void CommandLine::complain(const QString& message) const {
    print(stderr, QStringLiteral("%1: %2\n").arg(name_, message));
}

namespace {

// Qt's own options that the program passes on (QGuiApplication's and QApplication's), with
// whether each takes a value. Read here, so that a missing value is refused in German rather
// than by Qt, which aborts.
const struct {
    // Written without a dash, because find() compares names with their dashes taken off.
    const char* name;
    bool takesValue;
} qtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},   {"display", true},            {"style", true},
    {"stylesheet", true}, {"qwindowgeometry", true},  {"geometry", true},
    {"qwindowtitle", true}, {"title", true},          {"qwindowicon", true},
    {"icon", true},     {"session", true},            {"reverse", false},
    {"sync", false},    {"nograb", false},            {"dograb", false},
    {"widgetcount", false},
};

} // namespace

void addQtOptions(CommandLine& line) {
    for (const auto& option : qtOptions)
        line.addQtOption(QString::fromLatin1(option.name), option.takesValue);
}

QtArgv::QtArgv(const char* program, const QStringList& qtArguments) {
    strings_.emplace_back(program);
    for (const QString& argument : qtArguments)
        strings_.push_back(argument.toLocal8Bit());
    // Pointers are taken only once strings_ is complete, since a later push_back could move its
    // elements.
    for (QByteArray& s : strings_)
        pointers_.push_back(s.data());
    // A null pointer ends the list as in main()'s argv but is not counted: "-platform xcb" gives
    // argc 3 and four pointers.
    pointers_.push_back(nullptr);
    argc_ = int(strings_.size());
}

// Tells only whether a display is named somewhere, not whether it answers; that shows when Qt
// connects.
bool displayGiven(const QStringList& qtArguments) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    return qtArguments.contains(QStringLiteral("-platform")) ||
           qtArguments.contains(QStringLiteral("-display"));
}

QString displayName(const QStringList& qt) {
    const qsizetype platformAt = qt.indexOf(QStringLiteral("-platform"));
    const QString platform = platformAt >= 0 && platformAt + 1 < qt.size()
                                 ? qt[platformAt + 1]
                                 : qEnvironmentVariable("QT_QPA_PLATFORM");
    // The prefix also covers names such as "wayland-egl". A Wayland platform goes before DISPLAY
    // even when that is set.
    if (platform.startsWith(QLatin1String("wayland")) ||
        (qEnvironmentVariableIsEmpty("DISPLAY") && !qt.contains(QStringLiteral("-display")))) {
        const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
        // "wayland-0" is the name Wayland clients fall back on when WAYLAND_DISPLAY is unset.
        return wayland.isEmpty() ? QStringLiteral("wayland-0") : wayland;
    }
    const qsizetype displayAt = qt.indexOf(QStringLiteral("-display"));
    if (displayAt >= 0 && displayAt + 1 < qt.size()) return qt[displayAt + 1];
    return qEnvironmentVariable("DISPLAY");
}

namespace {

// A message handler is a plain function, so what it needs is kept here.
struct Connecting {
    QString refusal;
    // The handler that was installed before, put back by the destructor.
    QtMessageHandler outer = nullptr;
    std::vector<std::pair<QtMsgType, QString>> heldBack;
};
Connecting connecting;

// Qt aborts once the handler returns from a fatal message, so that branch has to end the process
// itself; other messages are only stored.
void whileConnecting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        connecting.heldBack.emplace_back(type, text);
        return;
    }
    print(stderr, connecting.refusal);
    // Half-made Qt objects are not to be torn down: out at once, past every destructor.
    std::fflush(stderr);
    ::_exit(1);
}

} // namespace

DisplayConnection::DisplayConnection(const QString& program, const QStringList& qtArguments) {
    // Set before the handler is installed, so that a fatal message finds its text ready. arg()
    // applies to the literal alone, so a "%1" in the program's name is left as it is.
    connecting.refusal =
        program + QStringLiteral(": die Anzeige »%1« ist nicht erreichbar oder nimmt keine "
                                 "Verbindung an.\n")
                      .arg(displayName(qtArguments));
    connecting.outer = qInstallMessageHandler(whileConnecting);
}

DisplayConnection::~DisplayConnection() {
    // The old handler goes back first: qt_message_output() calls whichever is installed, and
    // whileConnecting() would append to heldBack while the loop walks it.
    qInstallMessageHandler(connecting.outer);
    for (const auto& [type, text] : connecting.heldBack)
        qt_message_output(type, QMessageLogContext(), text);
    connecting.heldBack.clear();
}

} // namespace cli
