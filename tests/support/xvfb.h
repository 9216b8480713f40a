// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests that drive the real program window through an Xvfb server of their own: the server,
// the program as a child on it, its window found, measured and focused, mouse and keyboard
// through xdotool (XTEST, as a pupil's hands would), screenshots and pixel counts, and the
// check that the program ended cleanly.
#pragma once

#include "run.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace testsupport {

// Counts and reads pixels of a screenshot by the window's client coordinates. The window may lie
// partly off the screen (no window manager places it), so only pixels on the screen count.
class ClientPixels {
  public:
    ClientPixels(const QImage& screen, QPoint origin) : screen_(screen), origin_(origin) {}

    bool onScreen(int x, int y) const { return screen_.rect().contains(origin_ + QPoint(x, y)); }
    QRgb at(int x, int y) const { return screen_.pixel(origin_ + QPoint(x, y)) & 0xFFFFFF; }

    int count(const QRect& area, const std::function<bool(QRgb)>& wanted) const;
    int count(const QRect& area, QRgb colour) const {
        return count(area, [colour](QRgb c) { return c == (colour & 0xFFFFFF); });
    }

  private:
    QImage screen_;
    QPoint origin_;
};

// An Xvfb server of its own for one test. Xvfb picks a free display number itself and tells
// it once it accepts connections (-displayfd), so tests running side by side never meet.
class XvfbServer {
  public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.isEmpty(); }
    QString error() const { return error_; }
    QString display() const { return display_; }

    // The environment of a child that is to talk to this server. The test process itself stays
    // on the offscreen platform; the child is told explicitly to use X.
    QProcessEnvironment environment() const;

    // A command run against this server.
    RunResult run(const QString& program, const QStringList& arguments, int timeoutMs = 5000) const;
    RunResult xdotool(const QStringList& arguments) const;

    // The first visible top-level window whose name matches the pattern, or empty after the
    // wait. The pattern is anchored so that Qt's unmapped leader window "rechnolo" is no match
    // either way.
    QString findWindow(const QString& pattern, int timeoutMs = 5000) const;
    // Position of the window's client area on the screen and its size, as the X server has it.
    std::optional<QRect> geometry(const QString& window) const;
    // Gives the window the X input focus, as a window manager would when it is clicked; there
    // is no window manager here to do it.
    bool focus(const QString& window) const;
    // Button 1 is the left, 2 the middle and 3 the right mouse button.
    bool click(QPoint screenPoint, int button = 1) const;
    // Types into whatever has the focus; "--" lets text start with a minus sign.
    bool type(const QString& text) const;
    bool key(const QString& keys) const;

    // The whole screen; a null image if it could not be taken in time.
    QImage screenshot() const;
    // Polls screenshots until one satisfies the check and equals the one before it, so that
    // the window has finished painting; the last screenshot is left in *last either way.
    bool waitForScreen(const std::function<bool(const QImage&)>& check, QImage* last,
                       int timeoutMs = 5000) const;

    // Sends the window the close request that a window manager sends for the close box
    // (a WM_DELETE_WINDOW client message).
    bool sendCloseRequest(const QString& window) const;

  private:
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
                   const QProcessEnvironment& extra = {}, const QStringList& arguments = {});
    ~ProgramProcess();

    bool started() const { return started_; }
    // True if it ended within the wait; the exit status is then in exitStatus() and exitCode().
    bool waitForExit(int timeoutMs = 5000);
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    int exitCode() const { return process_.exitCode(); }

  private:
    QProcess process_;
    bool started_ = false;
};

// A test with an X server of its own that starts the program on it.
class XvfbTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.ok()) << server.error().toStdString(); }

    // Starts build/rechnolo with the extra environment and arguments, waits for its window
    // titled "Rechnolo", measures it and gives it the input focus. False, with the failure
    // recorded, if any step fails.
    bool launch(const QProcessEnvironment& extra = {}, const QStringList& arguments = {});
    // The program ended within 5 s, normally and with status 0.
    void expectCleanExit(const char* how);

    QPoint onScreen(QPoint client) const { return origin + client; }
    bool click(QPoint client, int button = 1) const {
        return server.click(origin + client, button);
    }
    ClientPixels pixels(const QImage& screen) const { return ClientPixels(screen, origin); }

    XvfbServer server;
    std::optional<ProgramProcess> program;
    QString window; // its X id
    QRect geometry; // its client area on the screen
    QPoint origin;  // geometry's top left
};

} // namespace testsupport
