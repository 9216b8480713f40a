# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the tests that drive the program through AT-SPI share.

Outside: the test re-runs itself inside a D-Bus session of its own, next to the display servers
it started (outer). Inside: the accessibility bus (start_bus_launcher) and a driver that finds
controls by role and accessible name only, never by screen coordinates (Driver).

Every wait takes the calling test's own limit, since the tests wait for different things.
"""

import ast
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class SetupError(Exception):
    pass


class CheckFailed(Exception):
    pass


def need(tool, package):
    if not shutil.which(tool):
        raise SetupError("%s not found (Debian package %s)" % (tool, package))


def stop(process, wait_s=5):
    """Ends a process this test started, and everything it started in its session."""
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except (ProcessLookupError, PermissionError):
        process.terminate()
    try:
        process.wait(wait_s)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            process.kill()
        process.wait(wait_s)


def stop_program(process, wait_s):
    if process is not None and process.poll() is None:
        process.kill()
        process.wait(wait_s)


def end_on_sigterm():
    """Ended from outside (the run's time limit): still stop what this process started."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: ended from outside"))


# ---- Outside the D-Bus session: the display servers, then the session itself -------------


def find_bus_launcher():
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"):
        path = os.path.join(folder, "at-spi-bus-launcher")
        if os.access(path, os.X_OK):
            return path
    raise SetupError("at-spi-bus-launcher not found (Debian package at-spi2-core)")


def start_xvfb(log, screen, wait_s):
    """Starts Xvfb with one screen of the given geometry ('WxHxD') on a display number it picks
    itself; returns the process and ':N'."""
    need("Xvfb", "xvfb")
    read_end, write_end = os.pipe()
    # -noreset: without it the server resets when its last client goes, and a client that
    # connects meanwhile (the program, right after a helper of the session) is turned away.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=log, stderr=log, start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + wait_s
    try:
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or server.poll() is not None:
                raise SetupError("Xvfb gave no display number within %d s" % wait_s)
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise SetupError("Xvfb closed the display pipe without a number")
                number += chunk
    except SetupError:
        stop(server)
        raise
    finally:
        os.close(read_end)
    return server, ":" + number.decode().strip()


def xvfb_only(screen, wait_s):
    """A start_servers for outer(): one X server of the given geometry ('WxHxD'), nothing else."""
    def start_servers(runtime_dir, log, servers):
        xvfb, display = start_xvfb(log, screen, wait_s)
        servers.append(xvfb)
        return {"DISPLAY": display}
    return start_servers


def outer(script, argv, inner_flag, runtime_prefix, run_timeout_s, start_servers,
          drop_env=(), log_heading=None):
    """Runs script with argv again inside a new D-Bus session, with inner_flag set.

    start_servers(runtime_dir, log, servers) starts the display servers, appends each process
    to servers as soon as it runs (so that a later failure still stops it) and returns the
    variables that lead the session to them. drop_env names further variables of the caller's
    desktop that must not reach the session. With log_heading, a failed run prints the tail of
    the servers' log under it."""
    if not shutil.which("dbus-run-session"):
        print("SETUP: dbus-run-session not found (Debian package dbus-bin)", file=sys.stderr)
        return 2
    # mkdtemp makes the folder 0700, as a runtime folder must be.
    runtime_dir = tempfile.mkdtemp(prefix=runtime_prefix)
    servers = []
    session = None
    log_path = os.path.join(runtime_dir, "servers.log")
    try:
        find_bus_launcher()
        with open(log_path, "wb") as log:
            server_env = start_servers(runtime_dir, log, servers)
        env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS") + tuple(drop_env):
            env.pop(name, None)
        env.update(server_env)
        env.update({"XDG_RUNTIME_DIR": runtime_dir, inner_flag: "1"})
        session = subprocess.Popen(["dbus-run-session", "--", sys.executable, script] + argv,
                                   env=env, stdin=subprocess.DEVNULL, start_new_session=True)
        try:
            status = session.wait(run_timeout_s)
        except subprocess.TimeoutExpired:
            print("FAIL: the test did not end within %d s" % run_timeout_s, file=sys.stderr)
            status = 1
        if status != 0:
            for server in servers:
                if server.poll() is not None:
                    print("%s had already ended, with status %d" % (server.args[0], server.returncode),
                          file=sys.stderr)
        if status != 0:
            for server in servers:
                if server.poll() is not None:
                    print("%s had already ended, with status %d"
                          % (server.args[0], server.returncode), file=sys.stderr)
        if status != 0 and log_heading and os.path.exists(log_path):
            with open(log_path, errors="replace") as log:
                print(log_heading + "\n" + log.read()[-3000:], file=sys.stderr)
        return status
    except SetupError as error:
        print("SETUP: %s" % error, file=sys.stderr)
        return 2
    finally:
        stop(session)
        for server in reversed(servers):
            stop(server)
        shutil.rmtree(runtime_dir, ignore_errors=True)


def start_weston(runtime_dir, log, socket, size, wait_s):
    """Starts a headless weston with one output of size (width, height) on the socket in
    runtime_dir; returns it once the socket is there."""
    need("weston", "weston")
    # No fades: the desktop shell fades the whole screen in at start and windows in when they
    # map, and a screenshot taken during a fade sees every colour dimmed.
    config = os.path.join(runtime_dir, "weston.ini")
    with open(config, "w") as ini:
        ini.write("[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n"
                  "focus-animation=none\n")
    weston = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + socket,
         "--width=%d" % size[0], "--height=%d" % size[1], "--idle-time=0", "--debug",
         "--config=" + config],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir), stdin=subprocess.DEVNULL,
        stdout=log, stderr=log, start_new_session=True)
    deadline = time.monotonic() + wait_s
    while not os.path.exists(os.path.join(runtime_dir, socket)):
        if time.monotonic() > deadline or weston.poll() is not None:
            stop(weston)
            raise SetupError("weston made no socket %s within %d s" % (socket, wait_s))
        time.sleep(0.05)
    return weston



def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM (P6, maxval 255)."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise CheckFailed("unexpected screenshot format %r" % fields)
    return int(fields[1]), int(fields[2]), data[pos + 1:]


# ---- Inside the session: the accessibility bus -------------------------------------------


def bus_has_owner(name, wait_s):
    result = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=wait_s)
    return result.returncode == 0 and "boolean true" in result.stdout


def start_bus_launcher(wait_s):
    launcher = subprocess.Popen([find_bus_launcher(), "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
    deadline = time.monotonic() + wait_s
    while not bus_has_owner("org.a11y.Bus", wait_s):
        if time.monotonic() > deadline or launcher.poll() is not None:
            stop(launcher)
            raise SetupError("the accessibility bus (org.a11y.Bus) did not come up in %d s"
                             % wait_s)
        time.sleep(0.05)
    return launcher


def import_atspi():
    """pyatspi and GLib, imported only once the accessibility bus is up; (pyatspi, GLib)."""
    try:
        import pyatspi
        from gi.repository import GLib
    except ImportError as error:
        raise SetupError("pyatspi is not importable by %s (Debian package "
                         "python3-pyatspi): %s" % (sys.executable, error))
    return pyatspi, GLib


def generated_tasks(terms_path, count, seed, wait_s):
    """The tasks of box 1 that rechnolo-terms makes for the seed, as [term, value] rows: what
    the program must show with the same seed."""
    result = subprocess.run(
        [terms_path, "--box", "1", "--count", str(count), "--seed", seed],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=wait_s)
    if result.returncode != 0:
        raise SetupError("rechnolo-terms failed: %s" % result.stderr.strip())
    return [line.split("\t") for line in result.stdout.splitlines() if line]


def term_value(term):
    """The exact value of a displayed term: whole numbers, brackets, +, - and the dot '·'."""
    tree = ast.parse(term.replace("\u00b7", "*"), mode="eval")

    def value(node):
        if isinstance(node, ast.Expression):
            return value(node.body)
        if isinstance(node, ast.Constant) and type(node.value) is int:
            return node.value
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -value(node.operand)
        if isinstance(node, ast.BinOp):
            ops = {ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b,
                   ast.Mult: lambda a, b: a * b}
            for kind, op in ops.items():
                if isinstance(node.op, kind):
                    return op(value(node.left), value(node.right))
        raise CheckFailed("the task %r holds something that is no term" % term)

    return value(tree)


class Driver:
    """Reaches the program through AT-SPI: controls by role and accessible name, their actions
    and states. Failed checks are collected, so that one run reports all of them."""

    def __init__(self, wait_s, pyatspi=None, glib=None):
        self.wait_s = wait_s
        self.pyatspi = pyatspi
        self.glib = glib
        self.process = None
        self.app = None
        self.failures = []

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)
            print("FAIL: " + message, file=sys.stderr)
        return condition

    def pump(self):
        context = self.glib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_for(self, what, probe, timeout_s=None):
        """Polls probe() while events are delivered, until it returns a true value."""
        if timeout_s is None:
            timeout_s = self.wait_s
        deadline = time.monotonic() + timeout_s
        while True:
            self.pump()
            try:
                result = probe()
            except Exception:  # objects come and go while the program changes
                result = None
            if result:
                return result
            if time.monotonic() > deadline:
                raise CheckFailed("waited %d s for %s" % (timeout_s, what))
            if self.process is not None and self.process.poll() is not None:
                raise CheckFailed("the program ended (exit code %s) while waiting for %s"
                                  % (self.process.returncode, what))
            time.sleep(0.02)

    def application(self):
        """The program's own application on the accessibility bus, or None while it is not
        there yet."""
        for app in self.children(self.pyatspi.Registry.getDesktop(0)):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    # -- the tree, by roles and names only

    @staticmethod
    def children(node):
        return [node.getChildAtIndex(i) for i in range(node.childCount)]

    def find_all(self, predicate, node=None):
        found = []
        stack = [node or self.app]
        while stack:
            current = stack.pop()
            if current is None:
                continue
            if predicate(current):
                found.append(current)
            stack.extend(reversed(self.children(current)))
        return found

    def control(self, role, name, node=None):
        matches = self.find_all(lambda o: o.getRoleName() == role and o.name == name, node)
        return matches[0] if len(matches) == 1 else None

    def named(self, role, name, node=None):
        return self.wait_for("a %s named %r" % (role, name),
                             lambda: self.control(role, name, node))

    def do_action(self, node, action):
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if action not in names:
            raise CheckFailed("%s %r has no action %r, only %s"
                              % (node.getRoleName(), node.name, action, names))
        if not actions.doAction(names.index(action)):
            raise CheckFailed("%s %r refused %r" % (node.getRoleName(), node.name, action))

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def checked(self, node):
        return node.getState().contains(self.pyatspi.STATE_CHECKED)

    def end(self):
        """Presses "Ende" by its action; the program must end by itself, cleanly."""
        if self.process is None or self.process.poll() is not None:
            return
        try:
            self.do_action(self.named("push button", "Ende"), "Press")
            self.process.wait(self.wait_s)
            self.check(self.process.returncode == 0,
                       "the program ended with exit code %s after 'Ende'"
                       % self.process.returncode)
        except (CheckFailed, subprocess.TimeoutExpired) as error:
            self.check(False, "the program did not end after 'Ende': %s" % error)
        finally:
            stop_program(self.process, self.wait_s)


def play(driver):
    """driver.run(), with a failed check recorded, then the program ended by its "Ende"."""
    try:
        driver.run()
    except CheckFailed as error:
        driver.check(False, str(error))
    driver.end()


def inner(title, wait_s, make_driver, play, prepare=None):
    """Inside the session: prepare(), the accessibility bus, then play(driver) with the driver
    that make_driver(pyatspi, glib) returns. Prints the verdict under title; the exit status
    is 0 when every check held, 1 when one failed, 2 when the test could not be set up."""
    end_on_sigterm()
    launcher = None
    driver = None
    try:
        if prepare is not None:
            prepare()
        launcher = start_bus_launcher(wait_s)
        driver = make_driver(*import_atspi())
        started = time.monotonic()
        play(driver)
        if driver.failures:
            print("%s: %d check(s) failed" % (title, len(driver.failures)), file=sys.stderr)
            return 1
        print("%s: all checks held in %.1f s" % (title, time.monotonic() - started))
        return 0
    except SetupError as error:
        print("SETUP: %s" % error, file=sys.stderr)
        return 2
    finally:
        if driver is not None:
            stop_program(driver.process, wait_s)
        stop(launcher)


def main(doc, argc, inner_flag, run_inner, run_outer):
    """Inside the session runs run_inner(argv); outside, run_outer(argv) starts the session.
    Usage and status 2 when the number of arguments is not argc."""
    argv = sys.argv[1:]
    if len(argv) != argc:
        print(doc, file=sys.stderr)
        return 2
    if os.environ.get(inner_flag) == "1":
        return run_inner(argv)
    return run_outer(argv)
