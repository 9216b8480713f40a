#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Rechnolo as a native Wayland client, under a headless weston of the test's own.

A Wayland compositor gives a client no global coordinates and no way to send it input from
outside, so the pupil's hands are AT-SPI's actions, as in the screen reader test: tick "leicht",
press "Start", type the right values into the answer fields, press "fertig". Checked:
  - the program starts on Wayland when only WAYLAND_DISPLAY is set, and its window asks the
    compositor for one fixed size (set_min_size equal to set_max_size, 1149 x 811), so that it
    cannot be resized;
  - a round can be played: three right answers are judged "richtig";
  - the hidden fill switch fills the ring, and the next award opens the completion window;
  - its "Ende" ends the program with exit status 0, and nothing is printed but Wayland's trace;
  - with DISPLAY set as well (a desktop that has XWayland), the program goes to X11 by itself,
    and "-platform wayland" still brings it to Wayland.
The protocol requests are read from the client's own Wayland trace (WAYLAND_DEBUG=client).
Screenshots of the compositor's screen (weston-screenshooter; weston runs with --debug for it)
are saved as wayland-*.png in the folder SHOTS, for a person to look at, and checked for the
window's face colour and the completion window's yellow smiley.

Usage:

    wayland_pupil_test.py PROGRAM RECHNOLO_TERMS SHOTS

It brings its own weston (headless backend, pixman renderer), its own private XDG_RUNTIME_DIR,
its own D-Bus session and accessibility bus, and, for the platform choice, an Xvfb. It runs as
root, without a display and without stdin. Exit status 0 when every check held, 1 with a message
for each failed one, 2 when the test could not be set up.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The shared scaffolding lives beside the tests; no bytecode is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspi_session import (CheckFailed, Driver, SetupError, generated_tasks,  # noqa: E402
                           need, read_ppm, start_weston, start_xvfb, stop, stop_program)
import atspi_session  # noqa: E402

SEED = "20240611"
RUN_TIMEOUT_S = 170
WAIT_S = 15
INNER_FLAG = "RECHNOLO_WAYLAND_INNER"
SOCKET = "wl-rechnolo"
CLIENT_SIZE = (1149, 811)
BUTTON_FACE = (0xF0, 0xF0, 0xF0)
YELLOW = (0xFF, 0xFF, 0x00)


# ---- Outside the D-Bus session: weston, then the session itself ---------------------------


def start_servers(runtime_dir, log, servers):
    servers.append(start_weston(runtime_dir, log, SOCKET, (1600, 1000), WAIT_S))
    # An X server standing in for XWayland.
    xvfb, display = start_xvfb(log, "1280x1024x24", WAIT_S)
    servers.append(xvfb)
    return {"WAYLAND_DISPLAY": SOCKET, "RECHNOLO_XVFB_DISPLAY": display}


def outer(argv):
    return atspi_session.outer(__file__, argv, INNER_FLAG, "rechnolo-wayland-", RUN_TIMEOUT_S,
                               start_servers,
                               drop_env=("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DEBUG"),
                               log_heading="weston and Xvfb said:")


# ---- Inside the session ---------------------------------------------------------------------


def count_colour(rgb, colour):
    """How many pixels of the RGB bytes have exactly this colour."""
    target = bytes(colour)
    return sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] == target)


class Session(Driver):
    def __init__(self, argv, pyatspi, glib):
        super().__init__(WAIT_S, pyatspi, glib)
        self.program_path, self.terms_path, self.shots = argv
        self.trace = None

    # -- AT-SPI

    def windows(self):
        """The program's top-level windows that show, as (node, name)."""
        return [w for w in self.children(self.app) if w is not None and self.showing(w)]

    # -- the program

    def start(self, env, arguments=()):
        self.trace = tempfile.TemporaryFile()
        self.process = subprocess.Popen([self.program_path] + list(arguments), env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=self.trace)

    def trace_text(self):
        self.trace.seek(0)
        return self.trace.read().decode(errors="replace")

    def finish(self, timeout_s=WAIT_S):
        """Waits for the program to end by itself; its exit status, or None if it did not."""
        try:
            return self.process.wait(timeout_s)
        except subprocess.TimeoutExpired:
            stop_program(self.process, WAIT_S)
            return None

    def screenshot(self, name):
        """Takes a screenshot of the compositor's screen into SHOTS/wayland-NAME.png and
        returns its pixels as (width, height, rgb)."""
        folder = tempfile.mkdtemp(prefix="shot-", dir=os.environ["XDG_RUNTIME_DIR"])
        try:
            subprocess.run(["weston-screenshooter"], cwd=folder, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=WAIT_S,
                           check=True)
            taken = [f for f in os.listdir(folder) if f.endswith(".png")]
            if len(taken) != 1:
                raise CheckFailed("weston-screenshooter wrote %s" % taken)
            target = os.path.join(self.shots, "wayland-%s.png" % name)
            shutil.move(os.path.join(folder, taken[0]), target)
            ppm = subprocess.run(["pngtopnm", target], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, timeout=WAIT_S, check=True).stdout
            print("screenshot: %s" % target)
            return read_ppm(ppm)
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
            raise CheckFailed("no screenshot %s: %s" % (name, error))
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def expected_values(self, count):
        return [row[1].strip() for row in generated_tasks(self.terms_path, count, SEED, WAIT_S)]

    # -- the round on Wayland

    def answer(self, row, value):
        field = self.named("text", "Antwort zu Aufgabe %d" % row)
        field.queryEditableText().setTextContents(value)
        self.wait_for("the typed answer in row %d" % row,
                      lambda: field.queryText().getText(0, -1) == value)
        self.do_action(self.named("push button", "fertig"), "Press")
        self.wait_for("the verdict 'richtig' in row %d" % row,
                      lambda: self.control("label", "Aufgabe %d: richtig" % row))

    def native_round(self):
        values = self.expected_values(6)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", VCL_RANDSEED=SEED,
                   WAYLAND_DEBUG="client")
        self.start(env)
        self.app = self.wait_for("the program on the accessibility bus", self.application, 30)
        self.app.set_cache_mask(0)
        main = self.wait_for("the main window 'Rechnolo'",
                             lambda: self.control("frame", "Rechnolo", self.app))
        self.wait_for("the main window to show", lambda: self.showing(main))

        # The window asks for one size as its least and its most, so it cannot be resized.
        trace = self.trace_text()
        self.check("xdg_toplevel" in trace,
                   "the program made no Wayland toplevel: it did not run on Wayland")
        toplevel = re.search(r"-> (xdg_toplevel@\d+)\.set_title\(\"Rechnolo\"\)", trace)
        if self.check(toplevel is not None, "no toplevel titled 'Rechnolo' in the trace"):
            name = re.escape(toplevel.group(1))
            wanted = "(%d, %d)" % CLIENT_SIZE
            mins = re.findall(r"-> %s\.set_min_size(\(\d+, \d+\))" % name, trace)
            maxs = re.findall(r"-> %s\.set_max_size(\(\d+, \d+\))" % name, trace)
            self.check(mins[-1:] == [wanted] and maxs[-1:] == [wanted],
                       "the main window asked for least sizes %s and most sizes %s, "
                       "not both %s" % (mins, maxs, wanted))
        width, height, rgb = self.screenshot("start")
        face = count_colour(rgb, BUTTON_FACE)
        self.check(face > CLIENT_SIZE[0] * CLIENT_SIZE[1] // 2,
                   "the screen shows only %d pixels of the window's face colour" % face)

        leicht = self.named("check box", "leicht")
        self.do_action(leicht, "Toggle")
        self.wait_for("the box 'leicht' to be ticked", lambda: self.checked(leicht))
        start = self.named("push button", "Start")
        self.wait_for("'Start' to show", lambda: self.showing(start))
        self.do_action(start, "Press")
        for row in (1, 2, 3):
            self.answer(row, values[row - 1])
        self.screenshot("round")

        # The fill switch fills the ring; the next award is the 65th smiley.
        fill = self.named("check box", "CheckBox5")
        self.do_action(fill, "Toggle")
        self.wait_for("the fill switch to be ticked", lambda: self.checked(fill))
        for row in (4, 5, 6):
            self.answer(row, values[row - 1])
        completion = self.wait_for(
            "the completion window",
            lambda: [w for w in self.windows() if self.control("push button", "Ende", w)
                     and w.name != "Rechnolo"])[0]
        time.sleep(0.5)  # the large smiley is drawn once the window shows
        width, height, rgb = self.screenshot("fertig")
        yellow = count_colour(rgb, YELLOW)
        self.check(yellow > 20000,
                   "the screen shows only %d yellow pixels, no large smiley" % yellow)

        self.do_action(self.control("push button", "Ende", completion), "Press")
        status = self.finish()
        self.check(status == 0, "'Ende' of the completion window ended the program with "
                   "status %s, not 0" % status)
        stray = [line for line in self.trace_text().splitlines()
                 if line.strip() and not re.match(r"^\[\s*\d+\.\d+\]", line)]
        self.check(not stray, "the program printed: %s" % stray[:5])

    # -- which platform the program takes

    def platform_choice(self):
        """With a Wayland and an X display both given, X11 is the default; -platform wayland
        chooses Wayland. The trace tells: a client on X11 sends no Wayland request."""
        display = os.environ["RECHNOLO_XVFB_DISPLAY"]
        cases = [((), False), (("-platform", "wayland"), True)]
        for arguments, on_wayland in cases:
            env = dict(os.environ, DISPLAY=display, WAYLAND_DEBUG="client")
            env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
            self.start(env, arguments)
            try:
                if on_wayland:
                    self.wait_for("a toplevel window on Wayland",
                                  lambda: "set_title(\"Rechnolo\")" in self.trace_text())
                else:
                    found = subprocess.run(
                        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Rechnolo$"],
                        env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                        timeout=WAIT_S)
                    self.check(found.returncode == 0 and found.stdout.strip(),
                               "with DISPLAY set the window did not appear on X11")
                    self.check("xdg_toplevel" not in self.trace_text(),
                               "with DISPLAY set the program still made a Wayland window")
            except (CheckFailed, subprocess.TimeoutExpired) as error:
                self.check(False, "%s: %s" % (" ".join(arguments) or "default", error))
            finally:
                stop_program(self.process, WAIT_S)


def play(session):
    try:
        session.native_round()
    except CheckFailed as error:
        session.check(False, str(error))
    finally:
        stop_program(session.process, WAIT_S)
    session.platform_choice()


def inner(argv):
    def prepare():
        need("weston-screenshooter", "weston")
        need("pngtopnm", "netpbm")
        need("xdotool", "xdotool")
        os.makedirs(argv[2], exist_ok=True)

    return atspi_session.inner("wayland pupil test", WAIT_S,
                               lambda pyatspi, glib: Session(argv, pyatspi, glib), play, prepare)


def main():
    return atspi_session.main(__doc__, 3, INNER_FLAG, inner, outer)


if __name__ == "__main__":
    sys.exit(main())
