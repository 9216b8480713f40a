#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A worksheet's result code as a screen reader reaches it: through AT-SPI alone.

The program starts with --blatt CODE for a sheet of two tasks. The test hears which sheet is
loaded with the focused "Start", answers the first task right and the second wrong through the
accessibility tree, then finds the result code: the code's label is named by the code spelled
group by group, the notification that appears says it so, and "Kopieren" is a push button of
that name whose press is said. Escape closes the box and F3 shows it again, on the
keyboard. The code as a reader hears it is handed to rechnolo-klasse, which must read it as
this sheet's. No screen coordinates are used anywhere.

It brings its own X server (Xvfb), its own D-Bus session and its own accessibility bus. Usage:

    atspi_ergebnis_test.py PROGRAM RECHNOLO_KLASSE

Exit status 0 when every check held, 1 with a message for each failed one, 2 when the test could
not be set up.
"""

import os
import re
import subprocess
import sys

# The shared scaffolding lives beside the tests; no bytecode is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspi_session import CheckFailed, Driver, term_value  # noqa: E402
import atspi_session  # noqa: E402

# Variant B of a class set of two-task sheets (rechnolo-blatt --box 2 --count 2 --seed 4711
# --varianten 2).
SHEET = "2222-8M3F-G7Y"
LOADED = "Rechenblatt, Variante B: 2 Aufgaben. Los geht es mit Start."
RUN_TIMEOUT_S = 90
WAIT_S = 10
INNER_FLAG = "RECHNOLO_ATSPI_ERGEBNIS_INNER"
SPELLED = re.compile(r"^[2-9A-Z]( [2-9A-Z]){3}(, [2-9A-Z]( [2-9A-Z]){0,3})*$")


start_servers = atspi_session.xvfb_only("1600x1000x24", WAIT_S)


def outer(argv):
    return atspi_session.outer(__file__, argv, INNER_FLAG, "rechnolo-ergebnis-", RUN_TIMEOUT_S,
                               start_servers, drop_env=("WAYLAND_DISPLAY",),
                               log_heading="Xvfb said:")


def spelled(code):
    """A code as a reader must hear it: each group's characters apart, the groups by commas."""
    return ", ".join(" ".join(group) for group in code.split("-"))


class Reader(Driver):
    def __init__(self, pyatspi, glib, program, klasse):
        super().__init__(WAIT_S, pyatspi, glib)
        self.program_path = program
        self.klasse_path = klasse
        self.notifications = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:showing")

    def on_event(self, event):
        try:
            source = event.source
            if source.getRoleName() == "notification" and event.detail1 == 1:
                self.notifications.append(" ".join(
                    child.name for child in self.children(source)
                    if child.getRoleName() == "label"))
        except Exception:  # a vanished object must not stop the listener
            pass

    def key(self, keysym):
        self.pyatspi.Registry.generateKeyboardEvent(keysym, None, self.pyatspi.KEY_SYM)

    def heard(self, text):
        try:
            return self.wait_for("a notification holding %r" % text,
                                 lambda: [n for n in self.notifications if text in n])
        except CheckFailed:
            self.check(False, "no notification held %r; appeared: %s" % (text, self.notifications))
            return []

    def code_labels(self):
        return [o for o in self.find_all(lambda o: o.getRoleName() == "label"
                                         and SPELLED.match(o.name or "")) if self.showing(o)]

    def answer(self, row, right):
        task = self.wait_for("the task of row %d" % row, lambda: [
            o for o in self.find_all(lambda o: o.getRoleName() == "label"
                                     and o.name.startswith("Aufgabe %d: " % row))])[0]
        value = term_value(task.name[len("Aufgabe %d: " % row):]) + (0 if right else 1)
        field = self.named("text", "Antwort zu Aufgabe %d" % row)
        field.queryEditableText().setTextContents(str(value))
        self.wait_for("the typed answer in row %d" % row,
                      lambda: field.queryText().getText(0, -1) == str(value))
        self.do_action(self.named("push button", "fertig"), "Press")

    def run(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([self.program_path, "--blatt", SHEET], env=env,
                                        stdin=subprocess.DEVNULL)
        self.app = self.wait_for("the program on the accessibility bus", self.application, 20)
        self.app.set_cache_mask(0)

        # Which sheet is loaded: in the box, and with "Start", which has the focus.
        start = self.named("push button", "Start")
        self.check(start.description == LOADED,
                   "'Start' is described %r, not %r" % (start.description, LOADED))
        loaded = self.named("label", LOADED)
        self.check(self.showing(loaded), "the sheet's sentence does not show")
        self.do_action(start, "Press")
        self.wait_for("the sheet's sentence to go with the first row",
                      lambda: not self.showing(loaded))

        self.answer(1, True)
        self.answer(2, False)
        self.heard("Blatt fertig: 1 von 2 richtig.")
        # The label is named by the code spelled; what a reader hears is what the tool reads.
        lines = self.wait_for("the code's label", self.code_labels)
        code = "-".join(line.name.replace(", ", "-").replace(" ", "") for line in lines)
        self.heard("Ergebniscode: %s." % spelled(code))

        kopieren = self.named("push button", "Kopieren")
        self.check(self.showing(kopieren), "'Kopieren' does not show with the code")
        self.check(self.named("push button", "Schließen") is not None, "no 'Schließen'")
        self.notifications.clear()
        self.do_action(kopieren, "Press")
        self.heard("Ergebniscode kopiert: %s." % spelled(code))

        # On the keyboard: Escape closes the box, F3 shows it again and says the code again.
        self.key(0xff1b)  # Escape
        self.wait_for("Escape to close the box", lambda: not self.code_labels())
        self.check(not self.showing(kopieren), "'Kopieren' shows after Escape")
        self.notifications.clear()
        self.key(0xffc0)  # F3
        self.wait_for("F3 to show the box again", self.code_labels)
        self.heard("Ergebniscode: %s" % spelled(code))

        # The teacher's tool reads the code taken from the tree as this sheet's.
        result = subprocess.run([self.klasse_path, "--blatt", SHEET], input="Kim\t%s\n" % code,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=WAIT_S)
        self.check(result.returncode == 0 and "1 von 1 Codes gelesen" in result.stdout,
                   "rechnolo-klasse did not read %r: %s%s" % (code, result.stdout, result.stderr))

def inner(argv):
    return atspi_session.inner(
        "atspi ergebnis test", WAIT_S,
        lambda pyatspi, glib: Reader(pyatspi, glib, argv[0], argv[1]), atspi_session.play)


def main():
    return atspi_session.main(__doc__, 2, INNER_FLAG, inner, outer)


if __name__ == "__main__":
    sys.exit(main())
