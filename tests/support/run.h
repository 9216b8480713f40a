// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a program as a child of the test and waits for it: the program under test, its tools,
// validators and X clients all go through here. Output is read as UTF-8.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct RunOptions {
    int timeoutMs = 60000;
    // The child's environment; the test's own when not given.
    std::optional<QProcessEnvironment> environment;
    // No DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, and a runtime folder of its own: a
    // program that would open a window then never finishes.
    bool withoutDisplay = false;
    // Written to the child's standard input, which is then closed, so that nothing waits on it.
    QByteArray input;
    // Standard input from this file instead (a folder makes reading fail).
    QString inputFile;
};

struct RunResult {
    bool started = false;
    // Ended by itself within the time, not by a signal.
    bool finished = false;
    // -1 unless finished.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString output() const { return QString::fromUtf8(out); }
    QString errors() const { return QString::fromUtf8(err); }
    bool ok() const { return finished && exitCode == 0; }
    // For failure messages: how it ended, with what it wrote.
    std::string describe() const;
};

RunResult run(const QString& program, const QStringList& arguments, const RunOptions& options = {});

// A program or file of this build, e.g. binaryPath("rechnolo-terms").
QString binaryPath(const char* name);
// The build folder: the test programs are built into it.
QString binaryDir();

// The tasks rechnolo-terms draws for the box (none, 1 to 4), the count and the seed, as the
// window and the worksheet pose them, with their values: what the tests expect a pupil to see.
// Fewer than asked, with the failure recorded, when the tool fails.
struct GeneratedTask {
    QString text;
    int value = 0;
};
std::vector<GeneratedTask> generatedTasks(const QString& box, int count, const QString& seed);
// Only the values, as a pupil types them.
QStringList generatedValues(const QString& box, int count, const QString& seed);

} // namespace testsupport
