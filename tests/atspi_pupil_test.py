#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A pupil's first answers as a screen reader reaches the program: through AT-SPI alone.

The test finds every control by its role and accessible name, ticks "leicht" and presses
"Start" and "fertig" by their accessible actions, reads the task from the accessibility tree,
types the value into the answer field it found by name, and reads the verdict and the counters
as the reader does. It also listens on the accessibility bus for what a reader is told: the
notification that appears with each verdict (what Orca speaks) and the name changes of the
labels. The program runs with --loesungsweg, so the wrong answer opens its worked solution by
itself: the test finds it by name, reads its text and hears it with the verdict, then closes it
with Escape and opens it again with F1 as a pupil does on the keyboard. No screen coordinates
are used anywhere.

It brings its own X server (Xvfb), its own D-Bus session and its own accessibility bus, so it
runs without a desktop, as root, without a terminal. Usage:

    atspi_pupil_test.py PROGRAM RECHNOLO_TERMS

PROGRAM is the built rechnolo; RECHNOLO_TERMS the built rechnolo-terms, which prints the tasks
that the same seed gives, so that the task read from the window can be checked against it. The
rechnolo-weg beside it gives the steps, hints and spoken form the worked solution must hold.
Exit status 0 when every check held, 1 with a message for each failed one, 2 when the test could
not be set up (a missing tool, a server that did not start).
"""

import json
import re
import os
import subprocess
import sys

# The shared scaffolding lives beside the tests; no bytecode is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspi_session import (CheckFailed, Driver, SetupError, generated_tasks,  # noqa: E402
                           term_value)
import atspi_session  # noqa: E402

SEED = "20240611"
# Whole run, and the longest single wait for the program to show a change.
RUN_TIMEOUT_S = 120
WAIT_S = 10
INNER_FLAG = "RECHNOLO_ATSPI_INNER"
# The short names the program says for the wrong rules.
SHORT_NAMES = {
    "links-nach-rechts": "Punkt vor Strich",
    "plus-vor-minus": "Plus und Minus von links nach rechts",
    "klammern-uebersehen": "Klammern zuerst",
    "minus-mal-minus": "Minus mal Minus",
    "minus-minus": "Minus vor einer negativen Zahl",
    "zwei-minus-plus": "Minus plus Minus",
    "betraege-addiert": "Plus mit einer negativen Zahl",
    "minus-umgedreht": "kleine minus große Zahl",
    "minus-mal-plus": "Minus mal Plus",
}


# ---- Outside the D-Bus session: the X server, then the session itself --------------------


start_servers = atspi_session.xvfb_only("1600x1000x24", WAIT_S)


def outer(argv):
    return atspi_session.outer(__file__, argv, INNER_FLAG, "rechnolo-atspi-", RUN_TIMEOUT_S,
                               start_servers, drop_env=("WAYLAND_DISPLAY",))


# ---- Inside the session: the accessibility bus, the program, the pupil --------------------


class Pupil(Driver):
    """Drives the program through AT-SPI and records what a reader is told."""

    def __init__(self, pyatspi, glib, program, terms):
        super().__init__(WAIT_S, pyatspi, glib)
        self.program_path = program
        self.terms_path = terms
        self.notifications = []  # texts of notifications as they appeared
        self.renamed = []  # names of labels whose name-change event came
        self.focus_events = 0
        pyatspi.Registry.registerEventListener(
            self.on_event, "object:state-changed:showing", "object:state-changed:focused",
            "object:property-change:accessible-name")

    # -- events, as a reader gets them

    def on_event(self, event):
        try:
            source = event.source
            role = source.getRoleName()
            if event.type.startswith("object:state-changed:showing"):
                if role == "notification" and event.detail1 == 1:
                    self.notifications.append(" ".join(
                        child.name for child in self.children(source)
                        if child.getRoleName() == "label"))
            elif event.type.startswith("object:state-changed:focused"):
                if event.detail1 == 1:
                    self.focus_events += 1
            elif role == "label":
                self.renamed.append(source.name)
        except Exception as error:  # a vanished object must not stop the listener
            self.renamed.append("<unreadable: %s>" % error)

    # -- the tree, by roles and names only

    def label_starting(self, prefix):
        matches = self.find_all(
            lambda o: o.getRoleName() == "label" and o.name.startswith(prefix))
        return matches[0] if len(matches) == 1 else None

    # -- the program

    def start(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   VCL_RANDSEED=SEED)
        # As the menu's action "Gezielt üben" starts it.
        self.process = subprocess.Popen([self.program_path, "--gezielt", "--loesungsweg"], env=env,
                                        stdin=subprocess.DEVNULL)
        self.app = self.wait_for("the program on the accessibility bus", self.application, 20)
        self.app.set_cache_mask(0)  # every read asks the program afresh
        self.wait_for("a window (frame) named 'Rechnolo'",
                      lambda: self.find_all(lambda o: o.getRoleName() == "frame"
                                            and o.name == "Rechnolo"))

    def expected_tasks(self, count):
        return generated_tasks(self.terms_path, count, SEED, WAIT_S)

    def worked_solution(self, term, answer):
        """What rechnolo-weg says of the term and answer: steps, hints and spoken form."""
        weg = os.path.join(os.path.dirname(self.terms_path), "rechnolo-weg")
        result = subprocess.run([weg], input="%s\t%s\n" % (term, answer), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=WAIT_S)
        if result.returncode != 0:
            raise SetupError("rechnolo-weg failed: %s" % result.stderr.strip())
        return json.loads(result.stdout.splitlines()[0])

    def where_sentence(self, term, answer):
        """The sentence rechnolo-weg prints for people last: where the working went wrong."""
        weg = os.path.join(os.path.dirname(self.terms_path), "rechnolo-weg")
        result = subprocess.run([weg, "--term", term, "--answer", str(answer)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=WAIT_S)
        if result.returncode != 0:
            raise SetupError("rechnolo-weg failed: %s" % result.stderr.strip())
        return result.stdout.splitlines()[-1]

    def spoken_sentence(self, sentence):
        """That sentence with its terms and numbers in words, as a reader hears it."""
        words = lambda text: self.worked_solution(text, "")["spoken"]
        match = re.fullmatch(r"Hier: (.*) ergibt (-?\d+), nicht (-?\d+)\.", sentence)
        if match:
            return "Hier: %s ergibt %s, nicht %s." % tuple(words(g) for g in match.groups())
        match = re.fullmatch(r"Hier: Das Ergebnis ist (-?\d+), nicht (-?\d+)\.", sentence)
        self.check(match is not None, "no sentence of where it went wrong: %r" % sentence)
        return "Hier: Das Ergebnis ist %s, nicht %s." % tuple(words(g) for g in match.groups())

    def key(self, keysym):
        """A key pressed and released on the keyboard, where the keyboard focus is."""
        self.pyatspi.Registry.generateKeyboardEvent(keysym, None, self.pyatspi.KEY_SYM)

    # -- the round

    def run(self):
        expected = self.expected_tasks(2)
        self.start()

        boxes = {}
        for name in ("nur positive Zahlen", "leicht", "schwerer", "noch schwerer"):
            box = self.control("check box", name)
            if self.check(box is not None, "no single check box named %r" % name):
                boxes[name] = box
                self.check(not self.checked(box), "the box %r is ticked at start" % name)
        self.check(self.control("check box", "CheckBox5") is not None,
                   "the hidden fill switch is not named 'CheckBox5' as before")
        start = self.named("push button", "Start")
        self.check(not self.showing(start), "'Start' shows before a box is ticked")

        leicht = boxes.get("leicht") or self.named("check box", "leicht")
        self.do_action(leicht, "Toggle")
        self.wait_for("the box 'leicht' to be ticked", lambda: self.checked(leicht))
        self.wait_for("'Start' to show after ticking 'leicht'", lambda: self.showing(start))
        self.do_action(start, "Press")

        # Row 1: the right value, typed into the field found by its name.
        task = self.wait_for("the task of row 1", lambda: self.label_starting("Aufgabe 1: "))
        term = task.name[len("Aufgabe 1: "):]
        self.check(term == expected[0][0],
                   "row 1 reads %r, the generator made %r for seed %s"
                   % (term, expected[0][0], SEED))
        field = self.named("text", "Antwort zu Aufgabe 1")
        self.check(field.description == term,
                   "the answer field of row 1 is described %r, not by its task %r"
                   % (field.description, term))
        value = str(term_value(term))
        self.check(value == expected[0][1],
                   "the task %r is worth %s, the generator says %s" % (term, value, expected[0][1]))
        field.queryEditableText().setTextContents(value)
        self.wait_for("the typed answer in the field",
                      lambda: field.queryText().getText(0, -1) == value)

        fertig = self.named("push button", "fertig")
        self.check(self.showing(fertig), "'fertig' does not show while row 1 is open")
        focus_events = self.focus_events
        self.notifications.clear()
        self.renamed.clear()
        self.do_action(fertig, "Press")
        verdict = self.wait_for("the verdict of row 1",
                                lambda: self.control("label", "Aufgabe 1: richtig"))
        self.check("richtig" in verdict.name, "the verdict of row 1 does not read 'richtig'")
        self.expect_counters(1, 1, 1)
        said = ("Aufgabe 1: richtig. Von 1 Aufgaben waren 1 richtig gelöst. "
                "Schon 1 fehlerfreie Aufgaben nacheinander.")
        self.expect_said(said)
        for name in ("Aufgabe 1: richtig", "Von 1 Aufgaben waren 1 richtig gelöst",
                     "Schon 1 fehlerfreie Aufgaben nacheinander"):
            self.check(name in self.renamed,
                       "no name-change event told a reader of %r (events: %s)"
                       % (name, self.renamed))
        self.check(self.focus_events == focus_events,
                   "judging row 1 moved the keyboard focus")

        # Row 2: a wrong answer; the verdict names the right value.
        task = self.wait_for("the task of row 2", lambda: self.label_starting("Aufgabe 2: "))
        term = task.name[len("Aufgabe 2: "):]
        self.check(term == expected[1][0],
                   "row 2 reads %r, the generator made %r" % (term, expected[1][0]))
        value = term_value(term)
        # An answer put down to a rule other than the sign: the step where it went wrong is
        # marked, and practice of that rule opens.
        typed = self.answer_with_rule(term, value)
        practised = next(m for m in self.worked_solution(term, typed)["mistakes"]
                         if m != "vorzeichen")
        field = self.named("text", "Antwort zu Aufgabe 2")
        field.queryEditableText().setTextContents(str(typed))
        self.wait_for("the typed answer in row 2",
                      lambda: field.queryText().getText(0, -1) == str(typed))
        self.notifications.clear()
        self.check(not self.find_all(lambda o: o.name.startswith("Lösungsweg zu Aufgabe")
                                     and self.showing(o)),
                   "a worked solution shows after a right answer")
        self.do_action(fertig, "Press")
        wrong = "Aufgabe 2: falsch, richtig ist %d" % value
        verdict = self.wait_for("the verdict %r" % wrong, lambda: self.control("label", wrong))
        self.expect_counters(2, 1, 0)

        # The wrong answer opened the worked solution: found by name, read as text, and said
        # with the verdict, in the reader's words.
        weg = self.worked_solution(term, typed)
        self.check(weg["where"] is not None, "rechnolo-weg names no mistake for %d" % typed)
        marked = weg["where"]["step"] - 1  # 0-based among the steps
        shown = [weg["steps"][0]] + ["= " + step for step in weg["steps"][1:]]
        shown[marked] = "→ " + shown[marked] + "   ← hier"
        spoken_steps = [weg["spoken"]] + [
            "gleich " + self.worked_solution(step, "")["spoken"] for step in weg["steps"][1:]]
        spoken_steps[marked] += ", hier ist der Fehler passiert"
        sentence = self.where_sentence(term, typed)
        follows = "Dazu kommen jetzt ein paar Übungsaufgaben: „%s“." % SHORT_NAMES[practised]
        lines = (["Lösungsweg zu Aufgabe 2"] + shown + ["Deine Antwort: %d" % typed]
                 + weg["hints"] + [sentence, follows])
        said = " ".join(s if s.endswith(".") else s + "." for s in spoken_steps + [
            "Deine Antwort: " + self.worked_solution(str(typed), "")["spoken"]]
            + weg["hints"] + [self.spoken_sentence(sentence), follows])
        self.check(task.description == weg["spoken"],
                   "the task of row 2 is described %r, not in words %r"
                   % (task.description, weg["spoken"]))
        solution = self.wait_for(
            "an object named 'Lösungsweg zu Aufgabe 2' that shows",
            lambda: self.control("label", "Lösungsweg zu Aufgabe 2"))
        self.check(self.showing(solution), "the worked solution of row 2 does not show")
        text = solution.queryText().getText(0, -1)
        self.check(text.split("\n") == lines,
                   "the worked solution reads %r, not %r" % (text.split("\n"), lines))
        self.check(solution.description == said,
                   "the worked solution is described %r, not %r" % (solution.description, said))
        self.check(verdict.description == said,
                   "the verdict of row 2 is described %r, not %r" % (verdict.description, said))
        self.expect_said("%s. Von 2 Aufgaben waren 1 richtig gelöst. "
                         "Schon 0 fehlerfreie Aufgaben nacheinander. "
                         "Lösungsweg zu Aufgabe 2. %s" % (wrong, said))
        self.check(self.focus_events == focus_events, "judging row 2 moved the keyboard focus")

        # On the keyboard: Escape closes it, F1 opens it again and says it, and the focus stays.
        self.key(0xff1b)  # Escape
        self.wait_for("Escape to close the worked solution",
                      lambda: not self.showing(solution))
        self.notifications.clear()
        self.key(0xffbe)  # F1
        self.wait_for("F1 to open the worked solution of row 2", lambda: self.showing(solution))
        self.expect_said("Lösungsweg zu Aufgabe 2. %s" % said)
        self.check(self.focus_events == focus_events,
                   "opening the worked solution moved the keyboard focus")
        self.key(0xff1b)  # Escape

        # Practice: rows 3, 5 and 7 are practice rows of that rule, described so; three right
        # answers on them close it, and the verdict of row 7 says so.
        name = SHORT_NAMES[practised]
        for row in range(3, 8):
            task = self.wait_for("the task of row %d" % row,
                                 lambda: self.label_starting("Aufgabe %d: " % row))
            practice = "Übungsaufgabe zu „%s“" % name
            self.check((practice in task.description) == (row % 2 == 1),
                       "row %d is described %r" % (row, task.description))
            value = term_value(task.name[len("Aufgabe %d: " % row):])
            field = self.named("text", "Antwort zu Aufgabe %d" % row)
            field.queryEditableText().setTextContents(str(value))
            self.wait_for("the typed answer in row %d" % row,
                          lambda: field.queryText().getText(0, -1) == str(value))
            self.notifications.clear()
            self.do_action(fertig, "Press")
            verdict = "Aufgabe %d: richtig" % row
            if row == 7:
                verdict += ". %s sitzt jetzt." % name
            self.wait_for("the verdict %r" % verdict, lambda: self.control("label", verdict))
        self.expect_said("%s Von 7 Aufgaben waren 6 richtig gelöst. "
                         "Schon 5 fehlerfreie Aufgaben nacheinander." % verdict)

    def answer_with_rule(self, term, value):
        """A wrong answer whose named mistakes hold a rule other than the sign."""
        candidates = [value + d for d in range(-300, 301) if d != 0]
        weg = os.path.join(os.path.dirname(self.terms_path), "rechnolo-weg")
        result = subprocess.run([weg], input="".join("%s\t%d\n" % (term, c) for c in candidates),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=WAIT_S)
        for line in result.stdout.splitlines():
            found = json.loads(line)
            if [m for m in found["mistakes"] if m != "vorzeichen"]:
                return int(found["answer"])
        raise SetupError("no answer to %r is put down to a rule" % term)

    def expect_counters(self, answered, right, streak):
        count = "Von %d Aufgaben waren %d richtig gelöst" % (answered, right)
        streak_name = "Schon %d fehlerfreie Aufgaben nacheinander" % streak
        try:
            counters = self.wait_for(
                "both count labels to read %r" % count,
                lambda: len(self.find_all(lambda o: o.getRoleName() == "label"
                                          and o.name == count)) == 2
                and self.find_all(lambda o: o.getRoleName() == "label" and o.name == count))
            descriptions = sorted(c.description for c in counters)
            self.check(descriptions == ["Anzahl der beantworteten Aufgaben",
                                        "Anzahl der richtig gelösten Aufgaben"],
                       "the count labels are described %s" % descriptions)
            self.wait_for("the streak label to read %r" % streak_name,
                          lambda: self.control("label", streak_name))
        except CheckFailed as error:
            self.check(False, str(error))

    def expect_said(self, text):
        try:
            self.wait_for("the notification %r" % text, lambda: text in self.notifications)
        except CheckFailed:
            self.check(False, "no notification appeared saying %r; appeared: %s"
                       % (text, self.notifications))


def inner(argv):
    return atspi_session.inner(
        "atspi pupil test", WAIT_S,
        lambda pyatspi, glib: Pupil(pyatspi, glib, argv[0], argv[1]), atspi_session.play)


def main():
    return atspi_session.main(__doc__, 2, INNER_FLAG, inner, outer)


if __name__ == "__main__":
    sys.exit(main())
