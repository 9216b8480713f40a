#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The teacher's window as a teacher without a mouse and a screen reader reach it.

On a screen of 1024 x 768 the test checks that every control of both pages lies wholly inside
the window and the screen, and that each has an accessible name. On "Rechenblätter" it chooses
a class set with the keyboard alone (the labels' Alt shortcuts, arrow keys, typing), saves it
through the file dialog, and compares the file byte for byte with what rechnolo-blatt writes for
the same options, once with the keys in the same file and once in a file of their own. It
prints through Qt's print dialog into a PDF file and reads the sheets' text back with
pdftotext. On "Auswerten" it types the sheet code, puts a made-up class's result codes (from
ergebniscodes, with a typo and a line of noise) into the box, reads the overview and the grid
from the accessible tree and compares them with what rechnolo-klasse prints for the same text,
with names and without. Closing with codes not saved asks once; after saving the table it
closes without asking.

Keys go through the X server (xdotool), as the keyboard's would; everything is found by role
and accessible name. It brings its own Xvfb, D-Bus session and accessibility bus. Usage:

    atspi_lehrkraft_test.py LEHRKRAFT BLATT KLASSE ERGEBNISCODES

the built rechnolo-lehrkraft, rechnolo-blatt, rechnolo-klasse and ergebniscodes. With
RECHNOLO_SHOTS set to a folder, screenshots of both pages are left there; RECHNOLO_SCREEN=WxH
sets another screen size. Exit status 0 when
every check held, 1 when one failed, 2 when the test could not be set up.
"""

import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspi_session import CheckFailed, Driver, SetupError, need  # noqa: E402
import atspi_session  # noqa: E402

RUN_TIMEOUT_S = 240
WAIT_S = 20
INNER_FLAG = "RECHNOLO_ATSPI_LEHRKRAFT_INNER"
# The smallest screen the window is made for; RECHNOLO_SCREEN=WxH tries another (screenshots).
SCREEN = tuple(int(n) for n in os.environ.get("RECHNOLO_SCREEN", "1024x768").split("x"))
TITLE = "Rechnolo für Lehrkräfte"
# Controls a user acts on or reads; each must have a name.
NAMED_ROLES = {"push button", "check box", "radio button", "combo box", "spin button", "text",
               "page tab", "table", "scroll pane", "slider", "toggle button", "list"}
# The class set chosen by keyboard, as rechnolo-blatt's options.
CHOSEN = ["--box", "2", "--count", "12", "--seed", "4711", "--varianten", "3", "--loesungsweg",
          "--doppelseitig"]


start_servers = atspi_session.xvfb_only("%dx%dx24" % SCREEN, WAIT_S)


def outer(argv):
    return atspi_session.outer(__file__, argv, INNER_FLAG, "rechnolo-lehrkraft-", RUN_TIMEOUT_S,
                               start_servers, drop_env=("WAYLAND_DISPLAY",),
                               log_heading="Xvfb said:")


def run(command, stdin=None):
    result = subprocess.run(command, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=WAIT_S)
    if result.returncode != 0:
        raise SetupError("%s failed: %s" % (os.path.basename(command[0]), result.stderr.strip()))
    return result.stdout


class Teacher(Driver):
    def __init__(self, pyatspi, glib, argv):
        super().__init__(WAIT_S, pyatspi, glib)
        self.program, self.blatt, self.klasse, self.ergebniscodes = argv
        self.folder = tempfile.mkdtemp(prefix="rechnolo-lehrkraft-test-")
        self.shots = os.environ.get("RECHNOLO_SHOTS", "")
        self.frame = None

    # -- the keyboard, through the X server

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "40"] + list(names),
                       check=True, timeout=WAIT_S)
        self.pump()

    def type(self, text):
        subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "15", text],
                       check=True, timeout=WAIT_S)
        self.pump()

    def focus_window(self, title):
        """Gives the keyboard to the visible window of that title (there is no window manager)."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               stdout=subprocess.PIPE, text=True, timeout=WAIT_S).stdout.split()
        if not found:
            raise CheckFailed("no window titled %r on the screen" % title)
        subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], check=True,
                       timeout=WAIT_S)

    def shot(self, name):
        if not self.shots:
            return
        os.makedirs(self.shots, exist_ok=True)
        path = os.path.join(self.shots, name)
        subprocess.run("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > '%s'" % path,
                       shell=True, timeout=WAIT_S)

    # -- the tree

    def extents(self, node):
        e = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def dialog(self, title):
        """A window of the program, other than the main one (a frame), with that name."""
        try:
            return self.wait_for("a dialog %r" % title, lambda: next(
                (w for w in self.children(self.app) if w is not None and w.name == title
                 and w.getRoleName() != "frame" and self.showing(w)), None))
        except CheckFailed:
            shown = [(w.getRoleName(), w.name) for w in self.children(self.app) if w is not None]
            raise CheckFailed("no dialog %r; the program shows %r" % (title, shown))

    def text_of(self, node):
        t = node.queryText()
        return t.getText(0, t.characterCount)

    # -- the checks

    def check_page(self, page):
        """Every control of the page lies inside the window and the screen, and has a name."""
        fx, fy, fw, fh = self.extents(self.frame)
        self.check(fx >= 0 and fy >= 0 and fx + fw <= SCREEN[0] and fy + fh <= SCREEN[1],
                   "the window (%d, %d, %d x %d) does not fit the screen" % (fx, fy, fw, fh))
        seen = 0
        for node in self.find_all(lambda o: self.showing(o), self.frame):
            role = node.getRoleName()
            # What a scroll area holds is reached by scrolling: only the area must fit.
            if role in ("table cell", "table column header", "table row header", "column header",
                        "row header", "filler", "panel", "frame", "page tab list",
                        "scroll bar", "unknown"):
                continue
            if role in NAMED_ROLES:
                self.check(node.name.strip() != "",
                           "on %r a %s without an accessible name" % (page, role))
            x, y, w, h = self.extents(node)
            seen += 1
            self.check(w > 0 and h > 0 and x >= fx and y >= fy and x + w <= fx + fw
                       and y + h <= fy + fh,
                       "on %r the %s %r (%d, %d, %d x %d) is cut off by the window (%d, %d, "
                       "%d x %d)" % (page, role, node.name, x, y, w, h, fx, fy, fw, fh))
        self.check(seen >= 8, "on %r only %d controls show" % (page, seen))

    def value(self, role, name):
        return self.named(role, name).queryValue().currentValue

    def save_through_dialog(self, title, path):
        """The file dialog is open: type the path where the name goes and press Enter."""
        self.dialog(title)
        self.focus_window(title)
        self.keys("ctrl+a")
        self.type(path)
        self.keys("Return")
        self.wait_for("%s to be written" % path, lambda: os.path.exists(path))
        self.wait_for("the file dialog to close", lambda: not any(
            w is not None and w.name == title and self.showing(w)
            for w in self.children(self.app)))
        self.focus_window(TITLE)

    # -- the program

    def start(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   HOME=self.folder, XDG_CONFIG_HOME=os.path.join(self.folder, ".config"))
        self.process = subprocess.Popen([self.program], env=env, stdin=subprocess.DEVNULL)
        self.app = self.wait_for("the program on the accessibility bus", self.application, 20)
        self.app.set_cache_mask(0)
        self.frame = self.wait_for("the window %r" % TITLE, lambda: next(
            (w for w in self.children(self.app) if w is not None and w.name == TITLE
             and w.getRoleName() == "frame"), None))
        self.focus_window(TITLE)

    def sheets(self):
        self.check_page("Rechenblätter")
        # Schwierigkeit one down from "leicht", 12 tasks, 3 variants, seed 4711, worked
        # solutions, double-sided: all by the shortcuts of the labels.
        self.keys("alt+s", "Down")
        self.keys("alt+a", "ctrl+a")
        self.type("12")
        self.keys("alt+v", "ctrl+a")
        self.type("3")
        self.keys("alt+t", "ctrl+a")
        self.type("4711")
        self.keys("alt+w", "alt+o")
        self.wait_for("3 variants of 12 tasks", lambda: self.value("spin button", "Varianten")
                      == 3 and self.value("spin button", "Aufgaben je Blatt") == 12)
        self.shot("rechenblaetter-%dx%d.png" % SCREEN)
        code = self.wait_for("the class set's code", lambda: next(
            (o.name.split()[-1] for o in self.find_all(
                lambda o: o.name.startswith("Code des Klassensatzes "))), None))

        ours = os.path.join(self.folder, "klassensatz.pdf")
        self.keys("alt+p")
        self.save_through_dialog("Rechenblätter speichern", ours)
        theirs = os.path.join(self.folder, "rechnolo-blatt.pdf")
        run([self.blatt] + CHOSEN + ["--out", theirs])
        self.check(filecmp.cmp(ours, theirs, shallow=False),
                   "the saved class set differs from rechnolo-blatt %s" % " ".join(CHOSEN))

        # The keys in a file of their own, beside the sheets.
        self.keys("alt+e")
        ours = os.path.join(self.folder, "getrennt.pdf")
        self.keys("alt+p")
        self.save_through_dialog("Rechenblätter speichern", ours)
        theirs_keys = os.path.join(self.folder, "blatt-loesungen.pdf")
        run([self.blatt] + CHOSEN + ["--loesungen", theirs_keys, "--out", theirs])
        self.check(filecmp.cmp(ours, theirs, shallow=False),
                   "the sheets saved without their keys differ from rechnolo-blatt's")
        ours_keys = os.path.join(self.folder, "getrennt-Loesungen.pdf")
        self.check(os.path.exists(ours_keys) and filecmp.cmp(ours_keys, theirs_keys,
                                                              shallow=False),
                   "the keys saved beside the sheets differ from rechnolo-blatt --loesungen")
        self.print_to_file()
        return code

    def print_to_file(self):
        """Drucken…: Qt's print dialog, printing into a PDF file, gives the pages with the text
        of rechnolo-blatt's file, sheets and keys."""
        printed = os.path.join(self.folder, "gedruckt.pdf")
        self.keys("alt+d")
        dialog = self.dialog("Rechenblätter drucken")
        self.focus_window("Rechenblätter drucken")
        # Without a print server the dialog offers the PDF file; its name is the one text field
        # that holds a path.
        field = self.wait_for("the print dialog's file name field", lambda: next(
            (o for o in self.find_all(lambda o: o.getRoleName() == "text", dialog)
             if self.text_of(o).endswith(".pdf")), None))
        field.queryEditableText().setTextContents(printed)
        printer = self.wait_for("the button that prints", lambda: next(
            (o for o in self.find_all(lambda o: o.getRoleName() == "push button", dialog)
             if o.name.replace("&", "") in ("Drucken", "Print")), None))
        self.do_action(printer, "Press")
        self.wait_for("the dialog to close and the file to be printed", lambda: not any(
            w is not None and w.name == "Rechenblätter drucken" and self.showing(w)
            for w in self.children(self.app)) and os.path.exists(printed))
        self.focus_window(TITLE)
        reference = os.path.join(self.folder, "alles.pdf")
        run([self.blatt] + CHOSEN + ["--out", reference])
        text = lambda pdf: run(["pdftotext", "-layout", pdf, "-"]).split()
        expected = text(reference)
        self.check("Lösungen" in expected and "C," in expected, "rechnolo-blatt's set lacks text")
        self.check(text(printed) == expected,
                   "the printed PDF's text differs from rechnolo-blatt's file")

    def evaluation(self, code):
        self.keys("alt+u")
        field = self.named("text", "Code des Blatts")
        self.wait_for("the page 'Auswerten'", lambda: self.showing(field))
        self.keys("alt+c")
        self.type(code)
        codes = run([self.ergebniscodes, "--blatt", code, "--varianten", "3", "--seed", "5"])
        lines = codes.splitlines()
        # A typo in the last character of the second code, and a line of noise.
        last = lines[1][-1]
        lines.insert(2, lines[1][:-1] + ("2" if last != "2" else "3"))
        lines.append("Elternabend am Dienstag")
        pasted = "\n".join(lines) + "\n"
        box = self.named("text", "Ergebniscodes")
        box.queryEditableText().setTextContents(pasted)
        overview = self.named("label", "Übersicht")  # read-only: a label with text
        expected = run([self.klasse, "--blatt", code], stdin=pasted)
        read_line = expected.splitlines()[1]
        self.wait_for("the overview to say %r" % read_line,
                      lambda: read_line in self.text_of(overview))
        self.check_page("Auswerten")
        self.shot("auswerten-%dx%d.png" % SCREEN)
        self.compare(overview, expected, "with names")

        self.keys("alt+n")
        expected = run([self.klasse, "--blatt", code, "--ohne-namen"], stdin=pasted)
        self.wait_for("the grid without names", lambda: self.grid()[0][0] == "Variante A")
        self.compare(overview, expected, "without names")

    def grid(self):
        table = self.named("table", "Raster").queryTable()
        rows = []
        for r in range(table.nRows):
            rows.append([table.getRowDescription(r)] +
                        [table.getAccessibleAt(r, c).name for c in range(table.nColumns)])
        return rows

    def compare(self, overview, expected, how):
        """The overview's lines and grid are rechnolo-klasse's for the same text."""
        shown = self.text_of(overview)
        lines = expected.splitlines()
        grid_at = next(i for i, line in enumerate(lines) if line.startswith("Raster"))
        for line in lines[:grid_at]:
            line = line[2:] if line.startswith("- ") else line
            if line:
                self.check(line in shown, "%s: the window lacks rechnolo-klasse's line %r"
                           % (how, line))
        tool_grid = []
        for line in lines[grid_at + 1:]:
            if not line:
                break
            name, _, cells = line.rpartition(": ")
            tool_grid.append([name] + (cells.split(" | ") if " | " in cells else cells.split()))
        window_grid = self.grid()
        window_grid[-1][0] = "Richtig je Aufgabe"
        self.check(window_grid == tool_grid, "%s: the grid reads %r, rechnolo-klasse prints %r"
                   % (how, window_grid, tool_grid))

    def closing(self):
        """Codes not saved: Ctrl+Q asks once; back, save the table, and Ctrl+Q closes."""
        self.keys("ctrl+q")
        question = self.dialog(TITLE)
        back = self.named("push button", "Zurück", question)
        self.do_action(back, "Press")
        self.wait_for("the question to go", lambda: not self.showing(question))
        self.check(self.process.poll() is None, "the window closed although 'Zurück' was pressed")
        self.focus_window(TITLE)
        table = os.path.join(self.folder, "klasse.csv")
        self.keys("alt+t")
        self.save_through_dialog("Tabelle speichern", table)
        self.keys("ctrl+q")
        try:
            self.process.wait(WAIT_S)
        except subprocess.TimeoutExpired:
            self.check(False, "the window did not close after the table was saved")
            return
        self.check(self.process.returncode == 0,
                   "the program ended with status %s" % self.process.returncode)

    def play(self):
        need("xdotool", "xdotool")
        need("pdftotext", "poppler-utils")
        try:
            self.start()
            code = self.sheets()
            self.evaluation(code)
            self.closing()
        except CheckFailed as failure:
            self.check(False, str(failure))
            self.shot("failure.png")
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)


def inner(argv):
    return atspi_session.inner("atspi_lehrkraft_test", WAIT_S,
                               lambda pyatspi, glib: Teacher(pyatspi, glib, argv),
                               lambda teacher: teacher.play())


if __name__ == "__main__":
    sys.exit(atspi_session.main(__doc__, 4, INNER_FLAG, inner, outer))
