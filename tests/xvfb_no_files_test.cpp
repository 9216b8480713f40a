// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program keeps nothing on disk: a pupil's round on the real program, under strace, with a
// fresh home folder, read-only or not, and with or without XDG_RUNTIME_DIR. Every file call that
// succeeded is read back from the trace, and any that creates, changes or removes a file fails
// the test. Root may write into a read-only folder, so it is what was written that counts, not
// whether writing failed. Qt must not complain on stderr either.
#include "xvfb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

using testsupport::ClientPixels;
using testsupport::XvfbServer;

const QString programPath = testsupport::binaryPath("rechnolo");
const QString termsPath = testsupport::binaryPath("rechnolo-terms");
const QString seed = QStringLiteral("20240611");

constexpr QRgb buttonFace = 0xF0F0F0;
constexpr QRgb white = 0xFFFFFF;
constexpr QRgb red = 0xFF0000;
constexpr QRgb yellow = 0xFFFF00;

// Client points a pupil clicks, and where the round shows its progress.
const QPoint checkBox1(752, 243);
const QPoint startButton(780, 380);
const QPoint fertigButton(676, 276);
const QPoint endeButton(892, 516);
QPoint answerField(int row) {
    return QPoint(500, 50 * row + 17);
}
QPoint verdict(int row) {
    return QPoint(542, 50 * row + 8);
}
const QPoint slot1Face(977, 15);

// The file calls of one traced line that change the file system when they succeed, besides
// opening for writing.
const QStringList changingCalls = {
    QStringLiteral("mkdir"),       QStringLiteral("mkdirat"),   QStringLiteral("rename"),
    QStringLiteral("renameat"),    QStringLiteral("renameat2"), QStringLiteral("unlink"),
    QStringLiteral("unlinkat"),    QStringLiteral("rmdir"),     QStringLiteral("link"),
    QStringLiteral("linkat"),      QStringLiteral("symlink"),   QStringLiteral("symlinkat"),
    QStringLiteral("truncate"),    QStringLiteral("chmod"),     QStringLiteral("fchmodat"),
    QStringLiteral("chown"),       QStringLiteral("lchown"),    QStringLiteral("fchownat"),
    QStringLiteral("utime"),       QStringLiteral("utimes"),    QStringLiteral("utimensat"),
    QStringLiteral("futimesat"),   QStringLiteral("mknod"),     QStringLiteral("mknodat"),
    QStringLiteral("setxattr"),    QStringLiteral("lsetxattr"), QStringLiteral("removexattr"),
    QStringLiteral("lremovexattr")};

// Whether one line of an strace log records a call that created, changed or removed a file.
// Device files (/dev/null, the terminal) are no files the program keeps; /dev/shm is.
bool changesAFile(const QString& line) {
    static const QRegularExpression call(QStringLiteral(R"(^(\w+)\((.*)\)\s+=\s+(-?\d+|\?))"));
    const QRegularExpressionMatch m = call.match(line);
    if (!m.hasMatch() || m.captured(3).startsWith(QLatin1Char('-'))) return false;
    const QString name = m.captured(1);
    const QString arguments = m.captured(2);
    static const QRegularExpression firstPath(QStringLiteral(R"re("([^"]*)")re"));
    const QString path = firstPath.match(arguments).captured(1);
    if (path.startsWith(QLatin1String("/dev/")) && !path.startsWith(QLatin1String("/dev/shm/")))
        return false;
    if (name == QLatin1String("creat")) return true;
    if (name == QLatin1String("open") || name == QLatin1String("openat") ||
        name == QLatin1String("openat2")) {
        static const QRegularExpression writing(
            QStringLiteral(R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b)"));
        return writing.match(arguments).hasMatch();
    }
    return changingCalls.contains(name);
}

// What the fixture found wrong in strace's lines.
QStringList changesIn(const QStringList& lines) {
    QStringList found;
    for (const QString& line : lines)
        if (changesAFile(line)) found << line;
    return found;
}

// The reader of the trace must know each kind of change, and must not mistake reading for one.
TEST(TraceReadingTest, TellsChangesFromReads) {
    const struct {
        const char* line;
        bool changes;
    } cases[] = {
        {R"(openat(AT_FDCWD, "/root/.cache/fontconfig/x.cache-8", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 7)",
         true},
        {R"(openat(AT_FDCWD, "/etc/fonts/fonts.conf", O_RDONLY|O_CLOEXEC) = 5)", false},
        {R"(openat(AT_FDCWD, "/home/p/.config/x", O_RDWR|O_CLOEXEC) = 4)", true},
        {R"(openat(AT_FDCWD, "/home/p/.config/x", O_WRONLY|O_CREAT, 0600) = -1 EROFS (Read-only file system))",
         false},
        {R"(open("/tmp/x", O_RDONLY|O_APPEND) = 3)", true},
        {R"(creat("/tmp/x", 0644) = 3)", true},
        {R"(openat(AT_FDCWD, "/dev/null", O_RDWR) = 14)", false},
        {R"(openat(AT_FDCWD, "/dev/shm/qt-x", O_RDWR|O_CREAT, 0600) = 9)", true},
        {R"(mkdir("/tmp/runtime-root", 0700) = 0)", true},
        {R"(mkdir("/", 0700) = -1 EEXIST (File exists))", false},
        {R"(renameat2(AT_FDCWD, "/a.new", AT_FDCWD, "/a", RENAME_NOREPLACE) = 0)", true},
        {R"(unlink("/tmp/.X0-lock") = 0)", true},
        {R"(utimensat(AT_FDCWD, "/home/p/.cache", NULL, 0) = 0)", true},
        {R"(newfstatat(AT_FDCWD, "/home/p", {st_mode=S_IFDIR|0555, ...}, 0) = 0)", false},
        {R"(access("/home/p/.Xauthority", R_OK) = 0)", false},
        {R"(+++ exited with 0 +++)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(changesAFile(QString::fromUtf8(c.line)), c.changes) << c.line;
}

// Everything under a folder: path, size and modification time of each entry.
QStringList inventory(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

QStringList expectedValues(int count) {
    QProcess terms;
    terms.start(termsPath, {QStringLiteral("--box"), QStringLiteral("1"), QStringLiteral("--count"),
                            QString::number(count), QStringLiteral("--seed"), seed});
    if (!terms.waitForFinished(5000) || terms.exitCode() != 0) return {};
    QStringList values;
    for (const QString& line : QString::fromUtf8(terms.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values << line.section(QLatin1Char('\t'), 1).trimmed();
    return values;
}

struct Setting {
    const char* name;
    bool readOnlyHome;
    bool runtimeFolder;
};

class XvfbNoFilesTest : public ::testing::TestWithParam<Setting> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            << "strace is missing (Debian package strace)";
        ASSERT_TRUE(work.isValid());
    }

    bool waitForPixel(QPoint client, QRgb colour, const QString& what) {
        QImage screen;
        const bool seen = server.waitForScreen(
            [&](const QImage& image) {
                return ClientPixels(image, origin).at(client.x(), client.y()) == colour;
            },
            &screen, 10000);
        if (!seen) {
            const QString path = testsupport::binaryPath("xvfb-no-files-failure.png");
            screen.save(path);
            ADD_FAILURE() << "the window did not show " << what.toStdString()
                          << " within 10 s; screenshot: " << path.toStdString();
        }
        return seen;
    }
    bool click(QPoint client) { return server.click(origin + client); }

    XvfbServer server;
    QTemporaryDir work;
    QPoint origin;
};

TEST_P(XvfbNoFilesTest, ARoundWritesNoFileAndQtSaysNothing) {
    const Setting setting = GetParam();
    const QStringList values = expectedValues(3);
    ASSERT_EQ(values.size(), 3);

    // A fresh home folder: empty, and read-only where the setting says so.
    const QString home = work.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    if (setting.readOnlyHome) {
        ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0555), 0);
    }
    const QStringList before = inventory(home);
    const QDateTime homeChanged = QFileInfo(home).lastModified();

    QProcessEnvironment env = server.environment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("VCL_RANDSEED"), seed);
    // LeakSanitizer cannot run under ptrace and says so on stderr; in a sanitizer build the
    // traced run leaves leaks to the other tests.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                   QStringLiteral("detect_leaks=0"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "DBUS_SESSION_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    if (!setting.runtimeFolder) env.remove(QStringLiteral("XDG_RUNTIME_DIR"));

    // One log per process and thread (-ff), so that no call is split over two lines.
    const QString tracePrefix = work.filePath(QStringLiteral("trace"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral("strace"),
                  {QStringLiteral("-ff"), QStringLiteral("-qq"), QStringLiteral("-o"), tracePrefix,
                   QStringLiteral("-e"), QStringLiteral("trace=%file"), programPath});
    ASSERT_TRUE(program.waitForStarted(5000));
    struct Ender {
        QProcess& p;
        ~Ender() {
            if (p.state() == QProcess::NotRunning) return;
            p.kill();
            p.waitForFinished(3000);
        }
    } ender{program};

    // Under strace the start takes longer than usual.
    const QString window = server.findWindow(QStringLiteral("^Rechnolo$"), 20000);
    ASSERT_FALSE(window.isEmpty()) << "no visible window titled Rechnolo within 20 s";
    const auto geometry = server.geometry(window);
    ASSERT_TRUE(geometry.has_value());
    origin = geometry->topLeft();
    ASSERT_TRUE(server.focus(window));

    // The round: leicht, Start, three right answers, which earn a smiley.
    ASSERT_TRUE(waitForPixel(QPoint(300, 300), buttonFace, QStringLiteral("the empty window")));
    ASSERT_TRUE(click(checkBox1));
    QThread::msleep(300);
    ASSERT_TRUE(click(startButton));
    ASSERT_TRUE(waitForPixel(answerField(1), white, QStringLiteral("the first answer field")));
    for (int row = 1; row <= 3; ++row) {
        ASSERT_TRUE(click(answerField(row)));
        ASSERT_TRUE(server.type(values[row - 1]));
        ASSERT_TRUE(click(fertigButton));
        ASSERT_TRUE(waitForPixel(verdict(row), red, QStringLiteral("verdict %1").arg(row)));
    }
    ASSERT_TRUE(waitForPixel(slot1Face, yellow, QStringLiteral("the smiley in slot 1")));
    ASSERT_TRUE(click(endeButton));
    ASSERT_TRUE(program.waitForFinished(20000)) << "still running 20 s after Ende";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).trimmed().toStdString(), "")
        << "the program or Qt printed something";

    QStringList lines;
    const QFileInfoList logs =
        QDir(work.path()).entryInfoList({QStringLiteral("trace.*")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(logs.isEmpty()) << "strace wrote no log";
    for (const QFileInfo& log : logs) {
        QFile file(log.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        lines << QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A trace that shows the program reading its fonts shows that file calls were seen at all.
    EXPECT_TRUE(lines.filter(QStringLiteral(".ttf")).size() > 0) << "the trace saw no font read";
    EXPECT_EQ(changesIn(lines).join(QLatin1Char('\n')).toStdString(), "")
        << "files were created, changed or removed";

    EXPECT_EQ(inventory(home), before);
    EXPECT_EQ(QFileInfo(home).lastModified(), homeChanged);
    ::chmod(QFile::encodeName(home).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Homes, XvfbNoFilesTest,
                         ::testing::Values(Setting{"ReadOnlyHomeNoRuntimeFolder", true, false},
                                           Setting{"ReadOnlyHomeWithRuntimeFolder", true, true},
                                           Setting{"WritableHomeNoRuntimeFolder", false, false}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
