// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How every tool reads its command line: options and arguments through QCommandLineParser,
// --help in German on standard output, and a wrong line refused as the program refuses one:
// "tool: reason" and "Hilfe gibt »tool --help«." on standard error, and status 2.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tools {

class ToolCommandLine {
  public:
    // synopsis: what follows the name in "Aufruf: name ..."; description: the help's text
    // between the synopsis and the options, in whole lines.
    ToolCommandLine(const QString& name, const QString& synopsis, const QString& description);

    // An option with a value (valueName not empty) or a switch; each may be given once.
    QCommandLineOption addOption(const QString& name, const QString& valueName,
                                 const QString& description, bool required = false);
    // --version: prints the text (the name and version line and the licence) and ends the tool
    // with status 0, like --help, whatever else is on the line.
    void setVersionText(const QString& text);
    // Positional arguments, named in the synopsis: from `least` to `most` of them (none unless
    // set).
    void expectArguments(int least, int most) {
        leastArguments_ = least;
        mostArguments_ = most;
    }

    // Reads the arguments, the tool's path first. False when the tool is to end at once with
    // `status`: 0 after printing the help, 2 after refusing the line.
    bool read(const QStringList& arguments, int& status);
    static QStringList argumentsOf(int argc, char** argv);

    bool isSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QString value(const QCommandLineOption& option) const { return parser_.value(option); }
    QStringList arguments() const { return parser_.positionalArguments(); }

    // Refuses the line for the reason (German, without the tool's name); returns status 2.
    int refuse(const QString& reason) const;
    // A message on standard error after the tool's name, for what goes wrong after reading.
    void complain(const QString& message) const;
    QString helpText() const;

  private:
    // What is wrong with the line, or nothing.
    QString problem(const QStringList& arguments);

    struct Described {
        QCommandLineOption option;
        QString valueName;
        QString description;
        bool required;
    };

    QString name_;
    QString synopsis_;
    QString description_;
    int leastArguments_ = 0;
    int mostArguments_ = 0;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QString versionText_;
    std::vector<Described> options_;
};

// For the tools that write into one folder given as their only argument (ORDNER): reads the
// line and makes the folder. False when the tool is to end with `status` (1 when the folder
// cannot be made).
bool readOutputFolder(ToolCommandLine& line, const QStringList& arguments, QDir& folder,
                      int& status);

// The difficulty box that the task tools take: --box none|1|2|3|4, required unless told.
QCommandLineOption addBoxOption(ToolCommandLine& line, bool required = true);
// The boxes it ticks (boxes[0] is box 1, none ticks nothing); false, with the line refused,
// for anything but none or one of the digits 1 to 4.
bool readBox(const ToolCommandLine& line, const QCommandLineOption& option,
             std::array<bool, 4>& boxes);

} // namespace tools
