// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for tests that drive the real program window through an Xvfb server: the server
// itself, child processes with DISPLAY set, window look-up, mouse and keyboard through
// xdotool (XTEST, as a pupil's hands would), screenshots and pixel counts.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

namespace testsupport {

struct CommandResult {
    bool finished = false;
    int exitCode = -1;
    QString output;
    QString errors;

    bool ok() const { return finished && exitCode == 0; }
    QString describe() const {
        if (!finished) return QStringLiteral("did not finish in time");
        return QStringLiteral("exit code %1, stderr: %2").arg(exitCode).arg(errors.trimmed());
    }
};

// Counts and reads pixels of a screenshot by the window's client coordinates. The window may lie
// partly off the screen (no window manager places it), so only pixels on the screen count.
class ClientPixels {
  public:
    ClientPixels(const QImage& screen, QPoint origin) : screen_(screen), origin_(origin) {}

    bool onScreen(int x, int y) const { return screen_.rect().contains(origin_ + QPoint(x, y)); }
    QRgb at(int x, int y) const { return screen_.pixel(origin_ + QPoint(x, y)) & 0xFFFFFF; }

    int count(const QRect& area, const std::function<bool(QRgb)>& wanted) const {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (onScreen(x, y) && wanted(at(x, y))) ++n;
        return n;
    }
    int count(const QRect& area, QRgb colour) const {
        return count(area, [colour](QRgb c) { return c == (colour & 0xFFFFFF); });
    }

  private:
    QImage screen_;
    QPoint origin_;
};

// An Xvfb server of its own for one test, on a display number that no other process uses.
class XvfbServer {
  public:
    XvfbServer() {
        runtimeDir_ = std::make_unique<QTemporaryDir>();
        const int first = 100 + int(::getpid() % 400);
        for (int n = first; n < first + 40 && display_.isEmpty(); ++n)
            tryDisplay(n);
        if (display_.isEmpty() && error_.isEmpty())
            error_ = QStringLiteral("no free display number from :%1").arg(first);
    }

    ~XvfbServer() {
        if (!server_) return;
        server_->terminate();
        if (!server_->waitForFinished(3000)) {
            server_->kill();
            server_->waitForFinished(3000);
        }
    }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.isEmpty(); }
    QString error() const { return error_; }
    QString display() const { return display_; }

    // The environment of a child that is to talk to this server. The test process itself stays
    // on the offscreen platform; the child is told explicitly to use X.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_->path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    CommandResult run(const QString& program, const QStringList& arguments,
                      int timeoutMs = 5000) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        CommandResult result;
        if (!process.waitForStarted(timeoutMs)) {
            result.errors = program + QStringLiteral(" did not start");
            return result;
        }
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(1000);
            return result;
        }
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
        result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    CommandResult xdotool(const QStringList& arguments) const {
        return run(QStringLiteral("xdotool"), arguments);
    }

    // The first visible top-level window whose name matches the pattern, or empty after the
    // wait. The pattern is anchored so that Qt's unmapped leader window "rechnolo" is no match
    // either way.
    QString findWindow(const QString& pattern, int timeoutMs = 5000) const {
        const CommandResult found =
            run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--sync"),
                 QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern},
                timeoutMs);
        if (!found.ok()) return QString();
        return found.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).trimmed();
    }

    // Position of the window's client area on the screen and its size, as the X server has it.
    std::optional<QRect> geometry(const QString& window) const {
        const CommandResult shell =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        if (!shell.ok()) return std::nullopt;
        int x = 0, y = 0, width = -1, height = -1;
        for (const QString& line : shell.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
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

    // Gives the window the X input focus, as a window manager would when it is clicked; there
    // is no window manager here to do it.
    bool focus(const QString& window) const {
        return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).ok();
    }

    // Button 1 is the left, 2 the middle and 3 the right mouse button.
    bool click(QPoint screenPoint, int button = 1) const {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                        QString::number(screenPoint.x()), QString::number(screenPoint.y()),
                        QStringLiteral("click"), QString::number(button)})
            .ok();
    }

    // Types into whatever has the focus; "--" lets text start with a minus sign.
    bool type(const QString& text) const {
        return xdotool({QStringLiteral("type"), QStringLiteral("--"), text}).ok();
    }

    bool key(const QString& keys) const { return xdotool({QStringLiteral("key"), keys}).ok(); }

    // The whole screen; a null image if it could not be taken in time.
    QImage screenshot() const {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("screen.ppm"));
        QProcess xwd;
        QProcess convert;
        xwd.setProcessEnvironment(environment());
        convert.setProcessEnvironment(environment());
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
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    // Polls screenshots until one satisfies the check and equals the one before it, so that
    // the window has finished painting; the last screenshot is left in *last either way.
    bool waitForScreen(const std::function<bool(const QImage&)>& check, QImage* last,
                       int timeoutMs = 5000) const {
        QDeadlineTimer deadline(timeoutMs);
        QImage previous;
        do {
            const QImage now = screenshot();
            *last = now;
            if (!now.isNull() && now == previous && check(now)) return true;
            previous = now;
            QThread::msleep(50);
        } while (!deadline.hasExpired());
        return false;
    }

    // Sends the window the close request that a window manager sends for the close box
    // (a WM_DELETE_WINDOW client message). No installed command line tool sends it, so this
    // talks to the server through libX11 directly; it is loaded at run time because the test
    // executables do not link it.
    bool sendCloseRequest(const QString& window) const {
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
                event.message.window = window.toULong();
                event.message.messageType = internAtom(display, "WM_PROTOCOLS", 0);
                event.message.format = 32;
                event.message.data[0] = long(internAtom(display, "WM_DELETE_WINDOW", 0));
                event.message.data[1] = 0; // CurrentTime
                sent = sendEvent(display, event.message.window, 0, 0, &event) != 0;
                sync(display, 0);
                closeDisplay(display);
            }
        }
        ::dlclose(lib);
        return sent;
    }

  private:
    void tryDisplay(int number) {
        const QString name = QStringLiteral(":%1").arg(number);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return;
        auto server = std::make_unique<QProcess>();
        server->setProcessChannelMode(QProcess::MergedChannels);
        server->start(QStringLiteral("Xvfb"),
                      {name, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24")});
        if (!server->waitForStarted(3000)) {
            error_ = QStringLiteral("Xvfb did not start");
            return;
        }
        display_ = name;
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            // Another process may have taken the number in the meantime: Xvfb then exits.
            if (server->state() == QProcess::NotRunning || server->waitForFinished(0)) {
                display_.clear();
                error_ = QStringLiteral("Xvfb on %1 ended: %2")
                             .arg(name, QString::fromLocal8Bit(server->readAll()).trimmed());
                return;
            }
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
                run(QStringLiteral("xdpyinfo"), {}, 2000).ok()) {
                server_ = std::move(server);
                error_.clear();
                return;
            }
            QThread::msleep(50);
        }
        display_.clear();
        error_ = QStringLiteral("Xvfb on %1 accepted no connection within 5 s").arg(name);
        server->kill();
        server->waitForFinished(2000);
    }

    std::unique_ptr<QTemporaryDir> runtimeDir_;
    std::unique_ptr<QProcess> server_;
    QString display_;
    QString error_;
};

// The program under test as a child process of the test, on the Xvfb server. It is killed if
// the test ends while it still runs.
class ProgramProcess {
  public:
    ProgramProcess(const XvfbServer& server, const QString& path,
                   const QProcessEnvironment& extra = {}, const QStringList& arguments = {}) {
        QProcessEnvironment env = server.environment();
        env.insert(extra);
        process_.setProcessEnvironment(env);
        // Its messages go straight to the test's output, so that no full pipe can stall it.
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(path, arguments);
        started_ = process_.waitForStarted(5000);
    }

    ~ProgramProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(3000);
    }

    bool started() const { return started_; }

    // True if it ended within the wait; the exit status is then in exitStatus() and exitCode().
    bool waitForExit(int timeoutMs = 5000) {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
    }

    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    int exitCode() const { return process_.exitCode(); }

  private:
    QProcess process_;
    bool started_ = false;
};

} // namespace testsupport
