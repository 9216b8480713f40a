#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The board on screens smaller than it, and in full screen: a table of screens.

Each X screen is an Xvfb of that size under icewm, a real window manager whose task bar takes
its room from the work area, with Qt's scale factor where the row says so. On each the test
finds where the board is drawn and how large from the screenshot (the coloured caption boxes),
then checks that
  - the window and the whole board lie on the screen, scaled by one factor of at least 0.65;
  - what a screen reader is told of each control (AT-SPI extents) lies on the screen and is
    where the control is drawn;
  - real clicks (XTEST) at the drawn centres of "leicht", "Start" and "fertig" do what they
    do, and typed digits reach the answer field of the row;
  - after the hidden fill switch (Tab, Space) every one of the 64 slots shows its smiley on
    the screen.
One screen also checks F11 (full screen, the board scaled to fill it), Escape and --vollbild,
where Escape first closes the F2 question and only then leaves full screen. Under a headless
weston with a small output, the window opens within the output.

Usage: scale_test.py PROGRAM SHOTS
PROGRAM is the built rechnolo; the screenshots (scale-*.png) are left in SHOTS to look at.
Exit status 0 when every check held, 1 when one failed, 2 when it could not be set up.
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspi_session import (CheckFailed, Driver, SetupError, need, read_ppm,  # noqa: E402
                           start_weston, start_xvfb, stop, stop_program)
import atspi_session  # noqa: E402

RUN_TIMEOUT_S = 300
WAIT_S = 15
INNER_FLAG = "RECHNOLO_SCALE_INNER"
SOCKET = "wl-rechnolo-scale"
WESTON_OUTPUT = (1024, 640)
CLIENT = (1149, 811)

# (screen, Qt scale factor, what else to check there)
SCREENS = [
    ("1366x768", None, "full screen"),
    ("1024x768", None, ""),
    ("1280x720", None, ""),
    ("1366x768", "1.25", ""),
    ("1920x1080", "1.5", ""),
]

# Where controls lie in the client area as laid out: left, top, width, height.
LAYOUT = {
    "Memo4": (728, 64, 209, 33),
    "Memo2": (728, 184, 209, 161),
    "leicht": (744, 235, 17, 17),
    "Start": (736, 360, 89, 41),
    "Ende": (848, 496, 89, 41),
    "fertig": (632, 56, 89, 441),
    "answer": (470, 52, 60, 30),
}
MEMO4_COLOUR = (0xDC, 0xC1, 0xC0)
MEMO2_COLOUR = (0xC9, 0xD5, 0xC8)
YELLOW = (0xFF, 0xFF, 0x00)


def slot_origin(i):
    if i <= 20:
        return (1011 - 50 * i, 11)
    if i <= 32:
        return (11, 50 * i - 989)
    if i <= 52:
        return (50 * i - 1639, 661)
    return (961, 3261 - 50 * i)


def start_servers(runtime_dir, log, servers):
    servers.append(start_weston(runtime_dir, log, SOCKET, WESTON_OUTPUT, WAIT_S))
    return {"RECHNOLO_SCALE_WAYLAND": SOCKET}


def outer(argv):
    return atspi_session.outer(__file__, argv, INNER_FLAG, "rechnolo-scale-", RUN_TIMEOUT_S,
                               start_servers,
                               drop_env=("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                         "QT_SCALE_FACTOR"),
                               log_heading="weston said:")


class Screenshot:
    def __init__(self, ppm):
        self.width, self.height, self.rgb = read_ppm(ppm)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def box_of(self, colour):
        """The bounding box (left, top, right, bottom) of the pixels of this colour."""
        target = bytes(colour)
        xs, ys = [], []
        for y in range(0, self.height):
            row = self.rgb[3 * y * self.width:3 * (y + 1) * self.width]
            start = row.find(target)
            while start >= 0 and start % 3:
                start = row.find(target, start + 1)
            if start < 0:
                continue
            end = row.rfind(target)
            while end >= 0 and end % 3:
                end = row.rfind(target, 0, end)
            xs += [start // 3, end // 3]
            ys.append(y)
        if not ys:
            return None
        return (min(xs), min(ys), max(xs), max(ys))

    def count(self, box, colour):
        left, top, right, bottom = box
        return sum(1 for y in range(max(0, top), min(self.height, bottom))
                   for x in range(max(0, left), min(self.width, right))
                   if self.at(x, y) == colour)

    def save_png(self, ppm, path):
        png = subprocess.run(["pnmtopng"], input=ppm, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout
        with open(path, "wb") as out:
            out.write(png)


class ScaleSession(Driver):
    def __init__(self, argv, pyatspi, glib):
        super().__init__(WAIT_S, pyatspi, glib)
        self.program_path, self.shots = argv
        self.display = None
        self.screen = None

    # -- servers and the program, one screen at a time

    def x(self, *command):
        return subprocess.run(list(command), env=dict(os.environ, DISPLAY=self.display),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              timeout=WAIT_S)

    def start(self, env, arguments=()):
        self.process = subprocess.Popen([self.program_path] + list(arguments), env=env,
                                        stdin=subprocess.DEVNULL)
        self.app = self.wait_for("the program on the accessibility bus", self.application, 20)
        self.app.set_cache_mask(0)
        return self.wait_for("its window", lambda: self.control("frame", "Rechnolo"))

    def shot(self, name=None):
        ppm = self.x("sh", "-c", "xwd -root -silent | xwdtopnm 2>/dev/null | pnmdepth 255").stdout
        screen = Screenshot(ppm)
        if name:
            screen.save_png(ppm, os.path.join(self.shots, "scale-%s.png" % name))
        return screen

    def extents(self, node):
        e = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def board(self, screen):
        """The factor and the client origin on the screen, from where the captions are drawn."""
        memo4 = screen.box_of(MEMO4_COLOUR)
        memo2 = screen.box_of(MEMO2_COLOUR)
        if not memo4 or not memo2:
            raise CheckFailed("the caption boxes are not on the screen")
        scale = (memo2[3] + 1 - memo2[1]) / LAYOUT["Memo2"][3]
        return scale, (memo4[0] - LAYOUT["Memo4"][0] * scale,
                       memo4[1] - LAYOUT["Memo4"][1] * scale)

    def drawn(self, scale, origin, rect):
        left, top, width, height = rect
        return (origin[0] + left * scale, origin[1] + top * scale, width * scale,
                height * scale)

    def centre(self, scale, origin, rect):
        x, y, w, h = self.drawn(scale, origin, rect)
        return (int(round(x + w / 2)), int(round(y + h / 2)))

    def click(self, point):
        self.x("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1")

    def check_extents(self, name, node, scale, origin, label):
        got = self.extents(node)
        want = self.drawn(scale, origin, LAYOUT[name])
        if node.getRoleName() == "check box":
            # Readers are told the box's click area, which lies inside the control.
            inside = (got[0] >= want[0] - 3 and got[1] >= want[1] - 3
                      and got[0] + got[2] <= want[0] + want[2] + 3
                      and got[1] + got[3] <= want[1] + want[3] + 3)
            self.check(inside and got[2] > 0, "%s: %r is told at %r but drawn at %r"
                       % (label, name, got, tuple(round(v) for v in want)))
            return
        self.check(all(abs(g - w) <= 4 for g, w in zip(got, want)),
                   "%s: %r is told at %r but drawn at %r"
                   % (label, name, got, tuple(round(v) for v in want)))

    def on_screen(self, rect):
        # Qt rounds a fractional screen size of logical pixels up; the board is measured from the
        # screenshot to a pixel or so.
        x, y, w, h = rect
        return x >= -2 and y >= -2 and x + w <= self.screen[0] + 2 and y + h <= self.screen[1] + 2

    # -- the checks on one X screen

    def play_screen(self, size, factor, extra):
        label = size + (" at %s" % factor if factor else "")
        log = open(os.devnull, "wb")
        xvfb, self.display = start_xvfb(log, size + "x24", WAIT_S)
        wm = None
        try:
            need("icewm", "icewm")
            # The task bar is up once the window manager tells the work area. Now and then a
            # freshly started icewm never gets there on a busy machine; a second one does.
            for attempt in range(3):
                wm = subprocess.Popen(["icewm"], env=dict(os.environ, DISPLAY=self.display),
                                      stdout=log, stderr=log, stdin=subprocess.DEVNULL)
                try:
                    self.wait_for("icewm's work area", lambda: b"=" in self.x(
                        "xprop", "-root", "_NET_WORKAREA").stdout, 15)
                    break
                except CheckFailed:
                    stop(wm)
                    wm = None
                    if attempt == 2:
                        raise
            width, height = map(int, size.split("x"))
            q = float(factor) if factor else 1.0
            self.screen = (width / q, height / q)
            env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            if factor:
                env["QT_SCALE_FACTOR"] = factor
            frame = self.start(env)
            time.sleep(1)
            self.play_one(label, frame, q, extra)
            stop_program(self.process, WAIT_S)
            if extra:
                frame = self.start(env, ["--vollbild"])
                time.sleep(1)
                self.expect_full_screen(label + " --vollbild", frame, q)
                self.escape_closes_the_code_first(label, frame)
        except CheckFailed as failure:
            self.check(False, "%s: %s" % (label, failure))
        finally:
            stop_program(self.process, WAIT_S)
            self.process = None
            stop(wm)
            stop(xvfb)
            log.close()

    def play_one(self, label, frame, q, extra):
        screen = self.shot(label.replace(" ", "-"))
        scale, origin = self.board(screen)
        # Screenshots are in device pixels; AT-SPI speaks in Qt's logical pixels.
        scale_l, origin_l = scale / q, (origin[0] / q, origin[1] / q)
        self.check(0.65 <= scale_l < 1.0, "%s: the board is drawn at %.3f" % (label, scale_l))
        board = (origin_l[0], origin_l[1], CLIENT[0] * scale_l, CLIENT[1] * scale_l)
        self.check(self.on_screen(board), "%s: the board %r is not all on the screen"
                   % (label, board))
        self.check(self.on_screen(self.extents(frame)), "%s: the window %r is not on the screen"
                   % (label, self.extents(frame)))
        # The fill switch is meant to lie beyond the board's edge, out of sight.
        for node in self.find_all(lambda o: o.getRoleName() in ("push button", "check box",
                                                                 "text", "label")
                                  and self.showing(o) and o.name != "CheckBox5"):
            self.check(self.on_screen(self.extents(node)),
                       "%s: %s %r at %r is off the screen"
                       % (label, node.getRoleName(), node.name, self.extents(node)))
        ende = self.named("push button", "Ende")
        self.check_extents("Ende", ende, scale_l, origin_l, label)
        leicht = self.named("check box", "leicht")
        self.check_extents("leicht", leicht, scale_l, origin_l, label)

        # The pupil's hands: clicks where the controls are drawn, then typing.
        self.click(self.centre(scale, origin, LAYOUT["leicht"]))
        self.wait_for("%s: 'leicht' ticked by the click" % label, lambda: self.checked(leicht))
        start = self.named("push button", "Start")
        self.wait_for("Start shown", lambda: self.showing(start))
        self.check_extents("Start", start, scale_l, origin_l, label)
        self.click(self.centre(scale, origin, LAYOUT["Start"]))
        field = self.wait_for("%s: row 1 opened by the click on Start" % label,
                              lambda: [f for f in [self.control("text", "Antwort zu Aufgabe 1")]
                                       if f and self.showing(f)])[0]
        self.click(self.centre(scale, origin, LAYOUT["answer"]))
        self.x("xdotool", "type", "--delay", "50", "4711")
        self.wait_for("%s: typed digits in row 1" % label,
                      lambda: field.queryText().getText(0, -1) == "4711")
        self.check_extents("fertig", self.named("push button", "fertig"), scale_l, origin_l,
                           label)
        self.click(self.centre(scale, origin, LAYOUT["fertig"]))
        self.wait_for("%s: row 1 judged by the click on fertig" % label,
                      lambda: self.find_all(lambda o: o.getRoleName() == "label"
                                            and o.name.startswith("Aufgabe 1: ")))

        # The hidden fill switch, by the keyboard: Tab until it has the focus, then Space.
        def fill_switch_focused():
            return [o for o in self.find_all(lambda o: o.getRoleName() == "check box")
                    if o.getState().contains(self.pyatspi.STATE_FOCUSED)
                    and o.name == "CheckBox5"]
        for _ in range(20):
            if fill_switch_focused():
                break
            self.x("xdotool", "key", "Tab")
            time.sleep(0.1)
        self.check(bool(fill_switch_focused()), "%s: Tab never reached the fill switch" % label)
        self.x("xdotool", "key", "space")
        time.sleep(1.5)
        screen = self.shot()
        missing = []
        for i in range(1, 65):
            x, y = slot_origin(i)
            box = (int(origin[0] + x * scale), int(origin[1] + y * scale),
                   int(origin[0] + (x + 32) * scale), int(origin[1] + (y + 32) * scale))
            on = box[0] >= 0 and box[1] >= 0 and box[2] <= screen.width \
                and box[3] <= screen.height
            if not on or screen.count(box, YELLOW) < 20:
                missing.append(i)
        self.check(not missing, "%s: after the fill switch, slots %s show no smiley on the "
                   "screen" % (label, missing))
        if extra:
            self.full_screen_keys(label, scale_l, self.centre(scale, origin, (1060, 760, 1, 1)))

    def expect_full_screen(self, label, frame, q):
        got = self.wait_for("%s: the window on the whole screen" % label,
                            lambda: self.extents(frame)[2:] == tuple(map(round, self.screen))
                            and self.extents(frame))
        self.check(got[:2] == (0, 0), "%s: full screen at %r" % (label, got))
        scale, _ = self.board(self.shot(label.replace(" ", "-")))
        want = min(self.screen[0] / CLIENT[0], self.screen[1] / CLIENT[1])
        self.check(abs(scale / q - want) < 0.01, "%s: the board is drawn at %.3f, not %.3f"
                   % (label, scale / q, want))

    def full_screen_keys(self, label, granted, face):
        frame = self.named("frame", "Rechnolo")
        # The window's face, away from every control: the window has the keyboard again.
        self.click(face)
        self.x("xdotool", "key", "F11")
        self.expect_full_screen(label + " F11", frame, 1.0)
        self.x("xdotool", "key", "Escape")
        self.wait_for("%s: Escape leaves full screen" % label,
                      lambda: self.extents(frame)[2:] != tuple(map(round, self.screen)))
        time.sleep(1)
        scale, _ = self.board(self.shot())
        self.check(abs(scale - granted) < 0.01, "%s: after full screen the board is drawn at "
                   "%.3f, not %.3f as before" % (label, scale, granted))

    def escape_closes_the_code_first(self, label, frame):
        # Before the first answer F2 asks for a worksheet's code; Escape closes that first.
        scale, origin = self.board(self.shot())
        self.click(self.centre(scale, origin, (1060, 760, 1, 1)))
        self.x("xdotool", "key", "F2")
        code = self.named("text", "Code des Rechenblatts")
        self.wait_for("%s: F2 asks for the code" % label, lambda: self.showing(code))
        self.x("xdotool", "key", "Escape")
        self.wait_for("%s: Escape closes the code question" % label,
                      lambda: not self.showing(code))
        self.check(self.extents(frame)[2:] == tuple(map(round, self.screen)),
                   "%s: the first Escape left full screen too" % label)
        self.x("xdotool", "key", "Escape")
        self.wait_for("%s: the second Escape leaves full screen" % label,
                      lambda: self.extents(frame)[2:] != tuple(map(round, self.screen)))

    def play_wayland(self):
        env = dict(os.environ, WAYLAND_DISPLAY=os.environ["RECHNOLO_SCALE_WAYLAND"],
                   QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        try:
            self.start(env)
            ende = self.named("push button", "Ende")
            # Wayland tells no position; sizes tell whether the board was scaled into the output.
            right = self.wait_for("the board fitted into the output", lambda: (
                lambda e: e[2] < LAYOUT["Ende"][2] and e)(self.extents(ende)))
            frame = self.extents(self.named("frame", "Rechnolo"))
            self.check(frame[2] <= WESTON_OUTPUT[0] and frame[3] <= WESTON_OUTPUT[1],
                       "weston %dx%d: the window is %dx%d" % (WESTON_OUTPUT + frame[2:]))
            scale = right[2] / LAYOUT["Ende"][2]
            self.check(CLIENT[1] * scale <= WESTON_OUTPUT[1] and scale >= 0.64,
                       "weston: the board is drawn at %.3f" % scale)
        except CheckFailed as failure:
            self.check(False, "weston: %s" % failure)
        finally:
            stop_program(self.process, WAIT_S)
            self.process = None

    def run(self):
        for size, factor, extra in SCREENS:
            self.play_screen(size, factor, extra)
        self.play_wayland()


def inner(argv):
    return atspi_session.inner("scale_test", WAIT_S,
                               lambda pyatspi, glib: ScaleSession(argv, pyatspi, glib),
                               lambda session: session.run())


if __name__ == "__main__":
    sys.exit(atspi_session.main(__doc__, 2, INNER_FLAG, inner, outer))
