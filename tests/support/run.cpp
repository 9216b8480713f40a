// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run.h"

#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

std::string RunResult::describe() const {
    if (!started) return "did not start";
    if (!finished) return "did not finish in time or crashed";
    // The exit code is filled in by itself, then both texts in a single call, so a "%3" that the
    // program printed is not taken for a placeholder.
    return QStringLiteral("exit code %1, output: %2, errors: %3")
        .arg(exitCode)
        .arg(output().trimmed(), errors().trimmed())
        .toStdString();
}

RunResult run(const QString& program, const QStringList& arguments, const RunOptions& options) {
    QProcessEnvironment env =
        options.environment.value_or(QProcessEnvironment::systemEnvironment());
    // Declared before the process so that it is destroyed after it: the folder exists for as long
    // as the program may use it.
    QTemporaryDir runtimeDir;
    if (options.withoutDisplay) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // Removing WAYLAND_DISPLAY is not enough, since a Wayland client then tries the default
        // socket name in this folder; an empty one has no socket to find.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    }
    QProcess process;
    process.setProcessEnvironment(env);
    if (!options.inputFile.isEmpty()) process.setStandardInputFile(options.inputFile);
    process.start(program, arguments);
    RunResult result;
    // The time limit applies to starting and to finishing separately, so a call can take about
    // twice as long.
    result.started = process.waitForStarted(options.timeoutMs);
    if (!result.started) return result;
    if (options.inputFile.isEmpty()) {
        process.write(options.input);
        // Closing the channel gives the program its end of input, even when nothing was written; a
        // program that reads to the end would otherwise wait until the time limit.
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(options.timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // A crash ends the wait too, but counts as not finished: the output read so far is kept and
    // exitCode is left unset.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    if (result.finished) result.exitCode = process.exitCode();
    return result;
}

// Both folders are found when the test runs, not written into its objects, so that a build in
// another checkout compiles the same and can take its objects from the compiler cache.
QString binaryDir() {
    // Follows the link to the running test and cuts off the file name: /a/build/some_test gives
    // /a/build.
    static const QString dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()
                                   .section(QLatin1Char('/'), 0, -2);
    return dir;
}

QString binaryPath(const char* name) {
    return binaryDir() + QLatin1Char('/') + QString::fromLatin1(name);
}

QString sourcePath(const QString& relative) {
    // The build folder's cache names the source tree it was configured from.
    static const QString dir = [] {
        // Looks right beside the test program, so this works only for tests placed at the top of
        // the build folder. Without the file or the entry the folder is empty, and paths then
        // start at the root.
        QFile cache(binaryDir() + QStringLiteral("/CMakeCache.txt"));
        if (!cache.open(QIODevice::ReadOnly)) return QString();
        const QString key = QStringLiteral("CMAKE_HOME_DIRECTORY:INTERNAL=");
        while (!cache.atEnd()) {
            const QString line = QString::fromUtf8(cache.readLine()).trimmed();
            if (line.startsWith(key)) return line.mid(key.size());
        }
        return QString();
    }();
    return dir + QLatin1Char('/') + relative;
}

std::vector<GeneratedTask> generatedTasks(const QString& box, int count, const QString& seed) {
    const RunResult terms = run(binaryPath("rechnolo-terms"),
                                {QStringLiteral("--box"), box, QStringLiteral("--count"),
                                 QString::number(count), QStringLiteral("--seed"), seed});
    EXPECT_TRUE(terms.ok()) << "rechnolo-terms: " << terms.describe();
    std::vector<GeneratedTask> tasks;
    for (const QString& line : terms.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool ok = false;
        // value(1) gives an empty string when the line has no tab, which fails to convert; such
        // lines are dropped and show up in the count check below.
        const int value = fields.value(1).toInt(&ok);
        if (fields.size() == 2 && ok) tasks.push_back({fields[0], value});
    }
    EXPECT_EQ(tasks.size(), std::size_t(count)) << "rechnolo-terms gave other lines than asked";
    return tasks;
}

QStringList generatedValues(const QString& box, int count, const QString& seed) {
    QStringList values;
    for (const GeneratedTask& task : generatedTasks(box, count, seed))
        values << QString::number(task.value);
    return values;
}

} // namespace testsupport
