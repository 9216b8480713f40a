// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xvfb.h"

#include <QDeadlineTimer>
#include <QThread>

#include <dlfcn.h>

namespace testsupport {

// Walks the area in client coordinates. QRect's right() and bottom() are inclusive, hence the <=:
// QRect(10, 5, 3, 2) covers x 10 to 12 and y 5 to 6, so six points, while an empty rectangle gives
// 0.
int ClientPixels::count(const QRect& area, const std::function<bool(QRgb)>& wanted) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (onScreen(x, y) && wanted(at(x, y))) ++n;
    return n;
}

// The process stays in a local pointer until the display number is known. On each early return
// server_ and display_ stay empty, so ok() is false, error_ holds the reason and the destructor
// has nothing to stop.
XvfbServer::XvfbServer() : runtimeDir_(std::make_unique<QTemporaryDir>()) {
    auto server = std::make_unique<QProcess>();
    // The display number comes on standard output once the server accepts connections.
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1280x1024x24"),
                   // Without it the server resets when its last client goes (an xdotool call),
                   // and a client connecting meanwhile is turned away.
                   QStringLiteral("-noreset")});
    if (!server->waitForStarted(3000)) {
        error_ = QStringLiteral("Xvfb did not start");
        return;
    }
    QByteArray number;
    QDeadlineTimer deadline(10000);
    // The number may arrive in pieces, so it is complete only with its line break. Each wait gets
    // what is left of the 10 s, at least 1 ms, and a server that has ended stops the loop early.
    while (!number.endsWith('\n') && !deadline.hasExpired()) {
        if (server->state() == QProcess::NotRunning) break;
        server->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        number += server->readAllStandardOutput();
    }
    if (!number.endsWith('\n')) {
        error_ = QStringLiteral("Xvfb gave no display number within 10 s: %1")
                     .arg(QString::fromLocal8Bit(server->readAllStandardError()).trimmed());
        server->kill();
        server->waitForFinished(2000);
        return;
    }
    // Output "99\n" becomes the display name ":99". Setting it is what turns ok() true.
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    server_ = std::move(server);
}

XvfbServer::~XvfbServer() {
    if (!server_) return;
    // The polite request comes first, as it lets the server remove its own socket and lock file;
    // kill() gives it no chance to.
    server_->terminate();
    if (!server_->waitForFinished(3000)) {
        server_->kill();
        server_->waitForFinished(3000);
    }
}

QProcessEnvironment XvfbServer::environment() const {
    // Starts from the test's own environment so that PATH and the like carry over, then redirects
    // what decides the display. The runtime folder is removed with this object, so children should
    // not outlive it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

RunResult XvfbServer::run(const QString& program, const QStringList& arguments,
                          int timeoutMs) const {
    RunOptions options;
    options.timeoutMs = timeoutMs;
    options.environment = environment();
    // The qualification is needed: a plain run() would find this member, not the free function.
    return testsupport::run(program, arguments, options);
}

RunResult XvfbServer::xdotool(const QStringList& arguments) const {
    return run(QStringLiteral("xdotool"), arguments);
}

QString XvfbServer::findWindow(const QString& pattern, int timeoutMs) const {
    const RunResult found =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"), pattern},
            timeoutMs);
    // With --sync xdotool itself waits for a match, so a window that does not appear shows up here
    // as a run that did not finish in timeoutMs.
    if (!found.ok()) return QString();
    // xdotool prints one id per line; value(0) takes the first and gives an empty string if there
    // is none.
    return found.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).trimmed();
}

std::optional<QRect> XvfbServer::geometry(const QString& window) const {
    const RunResult shell =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    if (!shell.ok()) return std::nullopt;
    // Size starts at -1 to tell a missing line from a real value. Position cannot be checked that
    // way, since a window partly off the screen has negative coordinates.
    int x = 0, y = 0, width = -1, height = -1;
    // The lines look like "X=100" or "WIDTH=640"; other keys are passed over.
    for (const QString& line : shell.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (key == QLatin1String("X")) x = value;
        if (key == QLatin1String("Y")) y = value;
        if (key == QLatin1String("WIDTH")) width = value;
        if (key == QLatin1String("HEIGHT")) height = value;
    }
    if (width < 0 || height < 0) return std::nullopt;
    return QRect(x, y, width, height);
}

bool XvfbServer::focus(const QString& window) const {
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).ok();
}

bool XvfbServer::click(QPoint screenPoint, int button) const {
    // Move and click share one xdotool call, and --sync holds the click back until the pointer has
    // arrived.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QString::number(screenPoint.x()), QString::number(screenPoint.y()),
                    QStringLiteral("click"), QString::number(button)})
        .ok();
}

bool XvfbServer::type(const QString& text) const {
    return xdotool({QStringLiteral("type"), QStringLiteral("--"), text}).ok();
}

// The whole string is one argument, so it names one key or one chord such as "ctrl+a", not a
// sequence.
bool XvfbServer::key(const QString& keys) const {
    return xdotool({QStringLiteral("key"), keys}).ok();
}

QImage XvfbServer::screenshot() const {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.ppm"));
    QProcess xwd;
    QProcess convert;
    xwd.setProcessEnvironment(environment());
    convert.setProcessEnvironment(environment());
    // Builds the pipe xwd | xwdtopnm > screen.ppm. The redirections must be set before either
    // process starts.
    xwd.setStandardOutputProcess(&convert);
    convert.setStandardOutputFile(path);
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
    convert.start(QStringLiteral("xwdtopnm"), {});
    const bool done = xwd.waitForFinished(5000) && convert.waitForFinished(5000);
    if (!done || xwd.exitCode() != 0 || convert.exitCode() != 0) {
        xwd.kill();
        convert.kill();
        xwd.waitForFinished(1000);
        convert.waitForFinished(1000);
        return QImage();
    }
    // The image is read into memory before dir deletes the file. An unreadable file gives a null
    // image here too.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

bool XvfbServer::waitForScreen(const std::function<bool(const QImage&)>& check, QImage* last,
                               int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    QImage previous;
    // The first round has no previous image to equal, so success takes at least two screenshots.
    // The deadline is tested only between rounds, so one screenshot is taken even with a timeout
    // of 0 and the wait can run over by the length of one.
    do {
        const QImage now = screenshot();
        *last = now;
        // The null test matters because two failed screenshots in a row would compare equal. The
        // check sees only a picture that has settled.
        if (!now.isNull() && now == previous && check(now)) return true;
        previous = now;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

// No installed command line tool sends the close request, so this talks to the server through
// libX11 directly; it is loaded at run time because the test executables do not link it.
bool XvfbServer::sendCloseRequest(const QString& window) const {
    using Display = void;
    using XOpenDisplayFn = Display* (*)(const char*);
    using XInternAtomFn = unsigned long (*)(Display*, const char*, int);
    using XSendEventFn = int (*)(Display*, unsigned long, int, long, void*);
    using XSyncFn = int (*)(Display*, int);
    using XCloseDisplayFn = int (*)(Display*);
    // Layout of XClientMessageEvent inside the 24-long XEvent union.
    struct ClientMessage {
        int type;
        unsigned long serial;
        int sendEvent;
        Display* display;
        unsigned long window;
        unsigned long messageType;
        int format;
        long data[5];
    };
    union Event {
        ClientMessage message;
        // Gives the union the full size of an XEvent, since Xlib may read more than the message's
        // own fields.
        long pad[24];
    };
    constexpr int clientMessageType = 33;

    void* lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    auto openDisplay = reinterpret_cast<XOpenDisplayFn>(::dlsym(lib, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<XInternAtomFn>(::dlsym(lib, "XInternAtom"));
    auto sendEvent = reinterpret_cast<XSendEventFn>(::dlsym(lib, "XSendEvent"));
    auto sync = reinterpret_cast<XSyncFn>(::dlsym(lib, "XSync"));
    auto closeDisplay = reinterpret_cast<XCloseDisplayFn>(::dlsym(lib, "XCloseDisplay"));
    bool sent = false;
    if (openDisplay && internAtom && sendEvent && sync && closeDisplay) {
        if (Display* display = openDisplay(display_.toLocal8Bit().constData())) {
            Event event{};
            event.message.type = clientMessageType;
            event.message.display = display;
            // xdotool prints window ids in decimal, which is what toULong() reads by default.
            event.message.window = window.toULong();
            // The 0 lets the server create the atom if no client has named it yet.
            event.message.messageType = internAtom(display, "WM_PROTOCOLS", 0);
            // Format 32 means Xlib takes data as longs, even where a long has 64 bits.
            event.message.format = 32;
            event.message.data[0] = long(internAtom(display, "WM_DELETE_WINDOW", 0));
            event.message.data[1] = 0; // CurrentTime
            // An event mask of 0 delivers the event to the client that created the window. A
            // nonzero result means only that the request was put together, not that the program
            // has acted on it.
            sent = sendEvent(display, event.message.window, 0, 0, &event) != 0;
            sync(display, 0);
            closeDisplay(display);
        }
    }
    ::dlclose(lib);
    return sent;
}

ProgramProcess::ProgramProcess(const XvfbServer& server, const QString& path,
                               const QProcessEnvironment& extra, const QStringList& arguments) {
    QProcessEnvironment env = server.environment();
    // Inserted last, so the caller's variables win over the server's.
    env.insert(extra);
    process_.setProcessEnvironment(env);
    // Its messages go straight to the test's output, so that no full pipe can stall it.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(path, arguments);
    started_ = process_.waitForStarted(5000);
}

ProgramProcess::~ProgramProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    // Killed rather than asked, because a program might answer a polite request with a dialog; the
    // wait then reaps it.
    process_.kill();
    process_.waitForFinished(3000);
}

bool ProgramProcess::waitForExit(int timeoutMs) {
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first. A program that never started also counts as ended, so check started() before.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

bool XvfbTest::launch(const QProcessEnvironment& extra, const QStringList& arguments) {
    const QString path = binaryPath("rechnolo");
    // A second launch() first destroys the earlier ProgramProcess, which kills it if it still
    // runs.
    program.emplace(server, path, extra, arguments);
    if (!program->started()) {
        ADD_FAILURE() << "could not start " << path.toStdString();
        return false;
    }
    window = server.findWindow(QStringLiteral("^Rechnolo$"));
    if (window.isEmpty()) {
        ADD_FAILURE() << "no visible window titled Rechnolo within 5 s";
        return false;
    }
    const std::optional<QRect> measured = server.geometry(window);
    if (!measured) {
        ADD_FAILURE() << "no geometry for window " << window.toStdString();
        return false;
    }
    geometry = *measured;
    // Measured once: click() and pixels() add this origin, so they fit only while the window stays
    // put. With the origin at (100, 50), client point (10, 20) is screen point (110, 70).
    origin = geometry.topLeft();
    if (!server.focus(window)) {
        ADD_FAILURE() << "could not focus window " << window.toStdString();
        return false;
    }
    return true;
}

void XvfbTest::expectCleanExit(const char* how) {
    // ASSERT_TRUE leaves this function, as a running program has no exit status to check, but the
    // calling test goes on. The first operand covers a test that never launched.
    ASSERT_TRUE(program && program->waitForExit())
        << "the program was still running 5 s after " << how;
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << how;
    EXPECT_EQ(program->exitCode(), 0) << how;
}

} // namespace testsupport
