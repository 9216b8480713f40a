// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of the program and of every tool, read one way: options typed as --name,
// -name or --name=value, each at most once; -h/--help and -v/--version (the name, the version
// and the licence) win over everything else on the line; help in German in one layout; a wrong line refused with "name: reason",
// then "Hilfe gibt »name --help«." and status 2. Nothing here hands a message of Qt's own to
// the user: the line is read before Qt starts, and Qt's own options are declared here and
// handed on to Qt by qtArguments().
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace cli {

// An option of one command line, as addOption() returned it.
struct Option {
    int index = -1;
};

class CommandLine {
  public:
    enum class Outcome { Run, Help, Version, Refused };

    // synopsis: what follows the name in "Aufruf: name ..."; description: the help's text
    // between the synopsis and the options, in whole lines.
    CommandLine(const QString& name, const QString& synopsis, const QString& description);

    // A flag (valueName empty) or an option with a value. The description may run over
    // several lines ("\n"); the help indents the further ones under the first.
    Option addOption(const QString& name, const QString& valueName, const QString& description,
                     bool required = false);
    // One of Qt's own options (written -name): read and checked like the others, left out of
    // the help, and passed on to Qt.
    Option addQtOption(const QString& name, bool takesValue);
    // Positional arguments, named in the synopsis: from `least` to `most` of them (none unless
    // set).
    void expectArguments(int least, int most) {
        leastArguments_ = least;
        mostArguments_ = most;
    }
    // Lines the help ends with, after the options.
    void setHelpEnd(const QString& text) { helpEnd_ = text; }

    // Reads the arguments, the program's path first, and prints nothing.
    Outcome parse(const QStringList& arguments);
    // What parse() found wrong, without the name; empty unless it refused the line.
    QString problem() const { return problem_; }

    // Reads the arguments and answers what is not a run: the help or the version on standard
    // output (status 0), a refusal on standard error (status 2). False when the program is to
    // end with `status`.
    bool read(const QStringList& arguments, int& status);

    bool isSet(Option option) const;
    QString value(Option option) const;
    QStringList arguments() const { return positional_; }
    // Qt's options as given, each written -name followed by its value: what Qt is to see
    // after the program's path.
    QStringList qtArguments() const;

    QString name() const { return name_; }
    // The option as the help writes it: --name, or -name for one of Qt's.
    QString shown(Option option) const { return shown(option.index); }
    // The arguments of main(), the program's path first.
    static QStringList argumentsOf(int argc, char** argv);
    QString helpText() const;
    QString versionText() const;
    // "name: reason" and where the help is, each on a line.
    QString refusalText(const QString& reason) const;
    // Prints the refusal on standard error; returns status 2.
    int refuse(const QString& reason) const;
    // A message on standard error after the name, for what goes wrong after reading.
    void complain(const QString& message) const;

  private:
    struct Declared {
        QString name;
        QString valueName;
        QString description;
        bool required;
        bool qt;
        bool takesValue;
    };
    struct Given {
        bool set = false;
        QString value;
    };

    // The declared option that an argument names (dashes and any "=value" taken off), or -1.
    int find(const QString& argument) const;
    bool isHelp(const QString& argument) const;
    bool isVersion(const QString& argument) const;
    QString shown(int index) const;

    QString name_;
    QString synopsis_;
    QString description_;
    QString helpEnd_;
    int leastArguments_ = 0;
    int mostArguments_ = 0;
    std::vector<Declared> declared_;
    std::vector<Given> given_;
    std::vector<int> qtOrder_;
    QStringList positional_;
    QString problem_;
};

// Declares the options of QGuiApplication and QApplication that a windowed program passes on
// to Qt (-platform, -display, -style, ..): read here, so that a missing value is refused in
// German rather than by Qt, which aborts.
void addQtOptions(CommandLine& line);
// Whether Qt will find a display: from the environment or from the Qt options on the line.
bool displayGiven(const QStringList& qtArguments);
// The display Qt is to connect to, named as the user gave it: -display, else DISPLAY, else
// WAYLAND_DISPLAY (Wayland when chosen by -platform or QT_QPA_PLATFORM).
QString displayName(const QStringList& qtArguments);

// Held while Qt's application object connects to the display. A display that is gone or
// refuses the connection makes Qt warn in English and then abort (status 134, a core dump).
// Its words are held back here, and its fatal message is answered as a start without a display
// is: one German line that names the display, status 1. When the connection stands, what Qt
// said is passed on as it would have been. One at a time.
class DisplayConnection {
  public:
    // `program` begins the line, as in every other message of the program.
    DisplayConnection(const QString& program, const QStringList& qtArguments);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
};

// What Qt's application object is to see: the program's path, then Qt's options as the line
// gave them. Qt keeps references to the count and the strings, so this outlives the object.
class QtArgv {
  public:
    QtArgv(const char* program, const QStringList& qtArguments);
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

  private:
    std::vector<QByteArray> strings_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

// Writes text to standard output or standard error as the locale wants it.
void print(std::FILE* stream, const QString& text);

} // namespace cli
