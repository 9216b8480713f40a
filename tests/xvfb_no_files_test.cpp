// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program keeps nothing on disk and leaves nothing running: a pupil's round on the real
// program, under strace, with a fresh home folder, read-only or not, with or without
// XDG_RUNTIME_DIR, and with or without a session bus. Every file call is read back from the
// trace, and any attempt to create, change or remove a file fails the test, whether it
// succeeded or not, so that what earlier runs left on the machine decides nothing. Root may
// write into a read-only folder, so it is what was tried that counts. Qt must not complain on
// stderr, and the program must start no other program (such as dbus-launch). The tools that
// start Qt are checked the same way.
#include "layout.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <csignal>
#include <sys/stat.h>

namespace {

using testsupport::ClientPixels;
using testsupport::XvfbServer;

const QString programPath = testsupport::binaryPath("rechnolo");
const QString seed = QStringLiteral("20240611");

constexpr QRgb buttonFace = 0xF0F0F0;
constexpr QRgb white = 0xFFFFFF;
constexpr QRgb red = 0xFF0000;
constexpr QRgb yellow = 0xFFFF00;

// The places of window-layout.txt (tests/support) a pupil clicks, and where the round shows
// its progress.
using testsupport::place;
using testsupport::point;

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

// What a run may touch: the runtime folder it was handed (Qt checks it by trying to make it),
// and the files it was asked to write (a path, or the start of the names beside it, such as
// the temporary file of --out).
struct Allowed {
    QString runtimeFolder;
    QString outputStart;
};

// Whether one line of an strace log records an attempt to create, change or remove a file,
// whether or not it succeeded: a folder that exists on one machine and not on another must not
// decide the verdict, so an attempt that failed only because someone made the folder before
// counts as well. Not counted: opening a device (/dev/null, the terminal) without creating it,
// Qt's check of the runtime folder it was handed, which fails because the folder exists, and
// an attempt that failed because its path runs through something that is no folder (ENOTDIR),
// where no machine could have made anything.
bool attemptsAChange(const QString& line, const Allowed& allowed) {
    static const QRegularExpression call(QStringLiteral(R"(^(\w+)\((.*)\)\s+=\s+(-?\d+|\?)(.*)$)"));
    const QRegularExpressionMatch m = call.match(line);
    if (!m.hasMatch()) return false;
    const QString name = m.captured(1);
    const QString arguments = m.captured(2);
    const bool failed = m.captured(3).startsWith(QLatin1Char('-'));
    const QString error = m.captured(4).trimmed().section(QLatin1Char(' '), 0, 0);
    static const QRegularExpression quotedPath(QStringLiteral(R"re("([^"]*)")re"));
    QStringList paths;
    for (auto it = quotedPath.globalMatch(arguments); it.hasNext();)
        paths << it.next().captured(1);
    const QString path = paths.value(0);
    bool changing = false;
    if (name == QLatin1String("creat")) {
        changing = true;
    } else if (name == QLatin1String("open") || name == QLatin1String("openat") ||
               name == QLatin1String("openat2")) {
        static const QRegularExpression writing(
            QStringLiteral(R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b)"));
        static const QRegularExpression creating(QStringLiteral(R"(\bO_(CREAT|TMPFILE)\b)"));
        changing = writing.match(arguments).hasMatch();
        if (changing && path.startsWith(QLatin1String("/dev/")) &&
            !path.startsWith(QLatin1String("/dev/shm/")) && !creating.match(arguments).hasMatch())
            changing = false;
    } else {
        changing = changingCalls.contains(name);
    }
    if (!changing) return false;
    if (failed && error == QLatin1String("ENOTDIR")) return false;
    if (failed && error == QLatin1String("EEXIST") && !allowed.runtimeFolder.isEmpty() &&
        (name == QLatin1String("mkdir") || name == QLatin1String("mkdirat")) &&
        path == allowed.runtimeFolder)
        return false;
    // The output: its files, a nameless file in its folder (O_TMPFILE) that is given the
    // output's name through its descriptor, as QSaveFile does.
    if (!allowed.outputStart.isEmpty() && !paths.isEmpty()) {
        const QString folder = QFileInfo(allowed.outputStart).path();
        static const QRegularExpression nameless(QStringLiteral(R"(\bO_TMPFILE\b)"));
        const bool ours = std::all_of(paths.begin(), paths.end(), [&](const QString& p) {
            return p.startsWith(allowed.outputStart) ||
                   p.startsWith(QLatin1String("/proc/self/fd/")) ||
                   (p == folder && nameless.match(arguments).hasMatch());
        });
        if (ours) return false;
    }
    return true;
}

// The reader of the trace must know each kind of change, tried or done, and must not mistake
// reading for one.
TEST(TraceReadingTest, TellsAttemptsToChangeFromReads) {
    const Allowed allowed{QStringLiteral("/run/user/7"), QStringLiteral("/w/out/blatt.pdf")};
    const struct {
        const char* line;
        bool attempt;
    } cases[] = {
        {R"(openat(AT_FDCWD, "/root/.cache/fontconfig/x.cache-8", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 7)",
         true},
        {R"(openat(AT_FDCWD, "/etc/fonts/fonts.conf", O_RDONLY|O_CLOEXEC) = 5)", false},
        {R"(openat(AT_FDCWD, "/home/p/.config/x", O_RDWR|O_CLOEXEC) = 4)", true},
        {R"(openat(AT_FDCWD, "/home/p/.config/x", O_WRONLY|O_CREAT, 0600) = -1 EROFS (Read-only file system))",
         true},
        {R"(open("/tmp/x", O_RDONLY|O_APPEND) = 3)", true},
        {R"(creat("/tmp/x", 0644) = 3)", true},
        {R"(openat(AT_FDCWD, "/dev/null", O_RDWR) = 14)", false},
        {R"(openat(AT_FDCWD, "/dev/new", O_RDWR|O_CREAT, 0600) = 9)", true},
        {R"(openat(AT_FDCWD, "/dev/shm/qt-x", O_RDWR|O_CREAT, 0600) = 9)", true},
        {R"(mkdir("/tmp/runtime-root", 0700) = 0)", true},
        // made before by someone else: on a fresh machine this call would have made it
        {R"(mkdir("/tmp/runtime-root", 0700) = -1 EEXIST (File exists))", true},
        {R"(mkdir("/run/user/7", 0700) = -1 EEXIST (File exists))", false},
        {R"(mkdir("/run/user/7", 0700) = 0)", true},
        {R"(mkdir("/dev/null/runtime-root", 0700) = -1 ENOTDIR (Not a directory))", false},
        {R"(mkdir("/home/p/.dbus", 0700) = -1 EACCES (Permission denied))", true},
        {R"(renameat2(AT_FDCWD, "/a.new", AT_FDCWD, "/a", RENAME_NOREPLACE) = 0)", true},
        {R"(unlink("/tmp/.X0-lock") = 0)", true},
        {R"(utimensat(AT_FDCWD, "/home/p/.cache", NULL, 0) = 0)", true},
        {R"(chmod("/", 0700) = 0)", true},
        {R"(openat(AT_FDCWD, "/w/out/blatt.pdf.Xa12bc", O_RDWR|O_CREAT|O_EXCL|O_CLOEXEC, 0600) = 5)",
         false},
        {R"(rename("/w/out/blatt.pdf.Xa12bc", "/w/out/blatt.pdf") = 0)", false},
        {R"(rename("/w/out/blatt.pdf.Xa12bc", "/w/elsewhere.pdf") = 0)", true},
        {R"(openat(AT_FDCWD, "/w/out", O_RDWR|O_CLOEXEC|O_TMPFILE, 0666) = 3)", false},
        {R"(openat(AT_FDCWD, "/w", O_RDWR|O_CLOEXEC|O_TMPFILE, 0666) = 3)", true},
        {R"(linkat(AT_FDCWD, "/proc/self/fd/3", AT_FDCWD, "/w/out/blatt.pdf", AT_SYMLINK_FOLLOW) = 0)",
         false},
        {R"(linkat(AT_FDCWD, "/proc/self/fd/3", AT_FDCWD, "/w/other.pdf", AT_SYMLINK_FOLLOW) = 0)",
         true},
        {R"(newfstatat(AT_FDCWD, "/home/p", {st_mode=S_IFDIR|0555, ...}, 0) = 0)", false},
        {R"(access("/home/p/.Xauthority", R_OK) = 0)", false},
        {R"(+++ exited with 0 +++)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attemptsAChange(QString::fromUtf8(c.line), allowed), c.attempt) << c.line;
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

// The lines of every log of one traced run (-ff: one log per process and thread).
QStringList traceLines(const QString& folder, const QString& prefix) {
    QStringList lines;
    const QFileInfoList logs =
        QDir(folder).entryInfoList({prefix + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    for (const QFileInfo& log : logs) {
        QFile file(log.filePath());
        if (file.open(QIODevice::ReadOnly))
            lines << QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}

// Ends every process a trace followed (its logs are named by process id) that still runs.
void endTraced(const QString& folder, const QString& prefix) {
    const QFileInfoList logs =
        QDir(folder).entryInfoList({prefix + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    for (const QFileInfo& log : logs) {
        bool ok = false;
        const pid_t pid = pid_t(log.suffix().toInt(&ok));
        if (ok && pid > 1) ::kill(pid, SIGKILL);
    }
}

// What the trace shows wrong: attempts to change files, and programs started besides the one
// traced (dbus-launch, a bus).
QStringList faultsIn(const QStringList& lines, const Allowed& allowed, const QString& program) {
    QStringList found;
    for (const QString& line : lines) {
        if (attemptsAChange(line, allowed)) found << line;
        if (line.startsWith(QLatin1String("execve(")) &&
            !line.startsWith(QStringLiteral("execve(\"%1\"").arg(program)))
            found << line;
    }
    return found;
}

// The strace call that records file calls, program starts and connections.
QStringList straceArguments(const QString& logPrefix) {
    return {QStringLiteral("-ff"), QStringLiteral("-qq"), QStringLiteral("-o"), logPrefix,
            QStringLiteral("-e"), QStringLiteral("trace=%file,connect")};
}

// A fresh environment as a new user's session would give it: a home folder of its own, no
// XDG folders, no session bus, no runtime folder unless one is given.
QProcessEnvironment freshEnvironment(const XvfbServer& server, const QString& home,
                                     const QString& runtimeFolder) {
    QProcessEnvironment env = server.environment();
    env.insert(QStringLiteral("HOME"), home);
    // LeakSanitizer cannot run under ptrace and says so on stderr; in a sanitizer build the
    // traced runs leave leaks to the other tests.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                   QStringLiteral("detect_leaks=0"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "DBUS_SESSION_BUS_ADDRESS", "TMPDIR", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    if (!runtimeFolder.isEmpty()) env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return env;
}

// A session bus of the test's own that activates no services, so that it starts nothing
// either; it listens on the socket given and ends with the test.
class SessionBus {
  public:
    SessionBus(const QString& folder, const QString& socket) {
        const QString config = folder + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n<busconfig><type>session</type>"
                       "<listen>unix:path=%1</listen><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(socket)
                       .toUtf8());
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        // It prints its address once it listens.
        QDeadlineTimer deadline(10000);
        while (!address_.endsWith('\n') && !deadline.hasExpired() &&
               daemon_.state() != QProcess::NotRunning) {
            daemon_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
            address_ += daemon_.readAllStandardOutput();
        }
    }
    ~SessionBus() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) {
            daemon_.kill();
            daemon_.waitForFinished(3000);
        }
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool ok() const { return address_.endsWith('\n'); }
    QString address() const { return QString::fromUtf8(address_).trimmed(); }

  private:
    QProcess daemon_;
    QByteArray address_;
};

// How the session bus is found, if there is one.
enum class Bus { None, ByAddress, InRuntimeFolder };

struct Setting {
    const char* name;
    bool readOnlyHome;
    bool runtimeFolder;
    Bus bus;
};
// ctest lists a setting by its name.
void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

class XvfbNoFilesTest : public ::testing::TestWithParam<Setting> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            << "strace is missing (Debian package strace)";
        ASSERT_TRUE(work.isValid());
    }

    bool waitForPixel(QPoint client, QRgb colour, const QString& what) {
        return waitFor(what, [&](const ClientPixels& p) {
            return p.at(client.x(), client.y()) == colour;
        });
    }
    bool waitFor(const QString& what, const std::function<bool(const ClientPixels&)>& check) {
        QImage screen;
        const bool seen = server.waitForScreen(
            [&](const QImage& image) { return check(ClientPixels(image, origin)); }, &screen,
            20000);
        if (!seen) {
            const QString path = testsupport::binaryPath("xvfb-no-files-failure.png");
            screen.save(path);
            ADD_FAILURE() << "the window did not show " << what.toStdString()
                          << " within 20 s; screenshot: " << path.toStdString();
        }
        return seen;
    }
    bool click(const QRect& place) { return server.click(origin + place.center()); }

    XvfbServer server;
    QTemporaryDir work;
    QPoint origin;
};

TEST_P(XvfbNoFilesTest, ARoundWritesNoFileStartsNothingAndQtSaysNothing) {
    const Setting setting = GetParam();
    const QStringList values = testsupport::generatedValues(QStringLiteral("1"), 3, seed);
    ASSERT_EQ(values.size(), 3);

    // A fresh home folder: empty, and read-only where the setting says so; and a fresh runtime
    // folder where there is one.
    const QString home = work.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    if (setting.readOnlyHome) {
        ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0555), 0);
    }
    QString runtimeFolder;
    if (setting.runtimeFolder) {
        runtimeFolder = work.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtimeFolder));
        ASSERT_EQ(::chmod(QFile::encodeName(runtimeFolder).constData(), 0700), 0);
    }
    QProcessEnvironment env = freshEnvironment(server, home, runtimeFolder);
    env.insert(QStringLiteral("VCL_RANDSEED"), seed);

    // The session bus, where the setting has one: at an address the environment names, or at
    // $XDG_RUNTIME_DIR/bus as dbus-user-session puts it.
    QString busSocket;
    std::optional<SessionBus> bus;
    if (setting.bus != Bus::None) {
        busSocket = setting.bus == Bus::InRuntimeFolder
                        ? runtimeFolder + QStringLiteral("/bus")
                        : work.filePath(QStringLiteral("session-bus"));
        bus.emplace(work.path(), busSocket);
        ASSERT_TRUE(bus->ok()) << "dbus-daemon did not start (Debian package dbus-daemon)";
        if (setting.bus == Bus::ByAddress)
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
    }
    const QStringList before = inventory(home);
    const QDateTime homeChanged = QFileInfo(home).lastModified();
    const QStringList runtimeBefore = runtimeFolder.isEmpty() ? QStringList() : inventory(runtimeFolder);

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral("strace"),
                  straceArguments(work.filePath(QStringLiteral("trace"))) << programPath);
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
    const QString window = server.findWindow(QStringLiteral("^Rechnolo$"), 30000);
    ASSERT_FALSE(window.isEmpty()) << "no visible window titled Rechnolo within 30 s";
    const auto geometry = server.geometry(window);
    ASSERT_TRUE(geometry.has_value());
    origin = geometry->topLeft();
    ASSERT_TRUE(server.focus(window));

    // The round: leicht, Start, three right answers, which earn a smiley. Each step waits for
    // what the window shows after the one before.
    ASSERT_TRUE(waitForPixel(point("window-face"), buttonFace, QStringLiteral("the empty window")));
    ASSERT_TRUE(click(place("check-leicht")));
    ASSERT_TRUE(waitFor(QStringLiteral("the Start button after ticking leicht"),
                        [](const ClientPixels& p) {
                            return p.count(place("start"),
                                           [](QRgb c) { return c != buttonFace; }) > 100;
                        }));
    ASSERT_TRUE(click(place("start")));
    ASSERT_TRUE(waitForPixel(place("answer-1").center(), white,
                             QStringLiteral("the first answer field")));
    for (int row = 1; row <= 3; ++row) {
        ASSERT_TRUE(click(place("answer-1", row)));
        ASSERT_TRUE(server.type(values[row - 1]));
        ASSERT_TRUE(click(place("fertig")));
        ASSERT_TRUE(waitForPixel(point("verdict-mark-1", row), red,
                                 QStringLiteral("verdict %1").arg(row)));
    }
    ASSERT_TRUE(waitForPixel(point("smiley-face-1"), yellow, QStringLiteral("the smiley in slot 1")));
    ASSERT_TRUE(click(place("ende")));
    // strace ends when the last process it follows has ended: a bus started by the program
    // would keep it running. Then what the trace shows is still read, and the processes it
    // followed are ended, so that none outlives the test.
    if (program.waitForFinished(20000)) {
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    } else {
        ADD_FAILURE() << "still running 20 s after Ende: the program or something it started";
        endTraced(work.path(), QStringLiteral("trace"));
    }

    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).trimmed().toStdString(), "")
        << "the program or Qt printed something";

    const QStringList lines = traceLines(work.path(), QStringLiteral("trace"));
    ASSERT_FALSE(lines.isEmpty()) << "strace wrote no log";
    // A trace that shows the program reading its fonts shows that file calls were seen at all.
    EXPECT_TRUE(lines.filter(QStringLiteral(".ttf")).size() > 0) << "the trace saw no font read";
    EXPECT_EQ(faultsIn(lines, Allowed{runtimeFolder, QString()}, programPath)
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "")
        << "files were created, changed or removed, or tried to be, or programs started";
    // With a session bus the program talks to that one; without, to none.
    const QStringList busConnections = lines.filter(QRegularExpression(
        QStringLiteral(R"(^connect\(.*sun_path="[^"]*(bus|dbus)[^"]*".*= 0)")));
    if (setting.bus == Bus::None) {
        EXPECT_EQ(busConnections.join(QLatin1Char('\n')).toStdString(), "")
            << "connected to a bus where none runs";
    } else {
        EXPECT_EQ(lines.filter(QRegularExpression(
                                   QStringLiteral(R"(^connect\(.*sun_path="%1".*= 0)")
                                       .arg(QRegularExpression::escape(busSocket))))
                      .size(),
                  1)
            << "the program did not use the running session bus:\n"
            << busConnections.join(QLatin1Char('\n')).toStdString();
    }

    EXPECT_EQ(inventory(home), before);
    EXPECT_EQ(QFileInfo(home).lastModified(), homeChanged);
    if (!runtimeFolder.isEmpty()) {
        EXPECT_EQ(inventory(runtimeFolder), runtimeBefore);
    }
    ::chmod(QFile::encodeName(home).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Homes, XvfbNoFilesTest,
    ::testing::Values(Setting{"ReadOnlyHomeNoRuntimeFolder", true, false, Bus::None},
                      Setting{"ReadOnlyHomeWithRuntimeFolder", true, true, Bus::None},
                      Setting{"WritableHomeNoRuntimeFolder", false, false, Bus::None},
                      Setting{"ReadOnlyHomeBusByAddress", true, true, Bus::ByAddress},
                      Setting{"WritableHomeBusInRuntimeFolder", false, true, Bus::InRuntimeFolder}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

// The tools that start Qt or might: under strace, with a display to tempt libdbus into starting
// a bus, no session bus, no runtime folder and a fresh home, each writes only the file it is
// asked for, prints nothing on standard error and leaves nothing running.
TEST(XvfbToolsNoFilesTest, ToolsWriteOnlyWhatTheyAreAskedFor) {
    XvfbServer server;
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString home = work.filePath(QStringLiteral("home"));
    const QString out = work.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(out));
    QProcessEnvironment env = freshEnvironment(server, home, QString());
    // As from a teacher's script: the tools choose their platform themselves.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString sheet = out + QStringLiteral("/blatt.pdf");
    const struct {
        const char* tool;
        QStringList arguments;
        QString writes;
    } cases[] = {
        {"rechnolo-blatt",
         {QStringLiteral("--box"), QStringLiteral("1"), QStringLiteral("--count"),
          QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("7"),
          QStringLiteral("--out"), sheet},
         sheet},
        {"rechnolo-weg",
         {QStringLiteral("--term"), QStringLiteral("3+4·2"), QStringLiteral("--answer"),
          QStringLiteral("14")},
         QString()},
        {"rechnolo-terms",
         {QStringLiteral("--box"), QStringLiteral("2"), QStringLiteral("--count"),
          QStringLiteral("5"), QStringLiteral("--seed"), QStringLiteral("3")},
         QString()},
    };
    for (const auto& c : cases) {
        const QString tool = testsupport::binaryPath(c.tool);
        const QString prefix = QStringLiteral("trace-") + QString::fromLatin1(c.tool);
        testsupport::RunOptions options;
        options.environment = env;
        options.timeoutMs = 30000;
        const testsupport::RunResult run = testsupport::run(
            QStringLiteral("strace"), straceArguments(work.filePath(prefix)) << tool << c.arguments,
            options);
        ASSERT_TRUE(run.finished) << c.tool << ": still running after 30 s, or something it started";
        EXPECT_EQ(run.exitCode, 0) << c.tool << run.describe();
        EXPECT_EQ(run.errors().toStdString(), "") << c.tool;
        const QStringList lines = traceLines(work.path(), prefix);
        ASSERT_FALSE(lines.isEmpty()) << c.tool << ": strace wrote no log";
        EXPECT_EQ(faultsIn(lines, Allowed{QString(), c.writes}, tool).join(QLatin1Char('\n')).toStdString(),
                  "")
            << c.tool;
        if (!c.writes.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(c.writes)) << c.tool;
        }
    }
    EXPECT_EQ(inventory(home), QStringList());
    // Only the sheet is left, its temporary file gone.
    const QStringList written = inventory(out);
    ASSERT_EQ(written.size(), 1) << written.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(written[0].startsWith(sheet + QLatin1Char(' '))) << written[0].toStdString();
}

} // namespace
