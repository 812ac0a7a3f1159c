"""A desktop session of the harnesses' own: an Xvfb display it picks itself, a
session bus and the accessibility bus, with their logs in a temporary folder.
Everything started while it runs carries its mark in its environment; at the
end the session stops its daemons with all they started (the launcher's bus,
the registry), and anything else still marked is what the harness left
running: stopped too, and reported as a failure. What runs on the session, and
how it is checked, is the harness's.

A keeper process holds the session: `session.sh` runs it for the shell
harnesses, `Session` for the Python ones. It writes the environment to use,
then holds until SIGTERM, or until the harness that started it dies."""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MARK = "TOLVERANE_SESSION"
LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
SCREEN = "1024x768x24"
UNSET = ("AT_SPI_BUS_ADDRESS", "SESSION_MANAGER")
PR_SET_PDEATHSIG, PR_SET_CHILD_SUBREAPER = 1, 36


class SessionError(Exception):
    pass


def _within(seconds, probe):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    return None


def _read(pid, name):
    try:
        with open(f"/proc/{pid}/{name}", "rb") as f:
            return f.read()
    except OSError:
        return b""


def _command(pid):
    return _read(pid, "cmdline").replace(b"\0", b" ").decode(errors="replace").strip() or "?"


def _parent(pid):
    try:
        return int(_read(pid, "stat").rsplit(b")", 1)[1].split()[1])
    except (ValueError, IndexError):
        return None


def marked(mark):
    """Processes carrying the mark (a zombie holds no environment)."""
    needle = f"{MARK}={mark}".encode()
    return [int(p) for p in os.listdir("/proc")
            if p.isdigit() and needle in _read(p, "environ").split(b"\0")]


class _Keeper:
    """Starts the daemons and, at the end, stops them and checks the rest."""

    def __init__(self, work, screen, bus, accessibility):
        self.work = work
        self.mark = work
        self.screen = screen
        self.bus = bus or accessibility
        self.accessibility = accessibility
        self.started = []
        self.env = {}

    def _set(self, name, value):
        os.environ[name] = value
        self.env[name] = value

    def _spawn(self, what, argv, **options):
        with open(os.path.join(self.work, f"{what}.log"), "wb") as log:
            process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, **options)
        self.started.append(process)
        return process

    def start(self):
        # What the daemons start and leave (the registry, forked away from
        # the bus that started it) comes back here, not to init.
        ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1)
        self._set(MARK, self.mark)
        for name in UNSET:
            os.environ.pop(name, None)
        # The accessibility bus's socket lives here, named by display.
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self._set("XDG_RUNTIME_DIR", runtime)
        if self.screen:
            self._start_display()
        if self.bus:
            self._start_bus()
        if self.accessibility:
            self._start_accessibility()

    def _first_line(self, what, argv, option):
        """Starts a daemon that writes one line to a descriptor once it serves."""
        read, write = os.pipe()
        process = self._spawn(what, argv + [option.format(write)], pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            line = pipe.readline().strip()
        if not line:
            raise SessionError(f"{what} did not start (status {process.poll()})")
        return line

    def _start_display(self):
        # Xvfb picks a free display itself and writes its number once it
        # accepts clients: two runs never take the same one.
        number = self._first_line("xvfb", ["Xvfb", "-noreset", "-nolisten", "tcp", "-screen", "0",
                                           self.screen, "-displayfd"], "{}")
        self._set("DISPLAY", f":{number}")

    def _start_bus(self):
        address = self._first_line("bus", ["dbus-daemon", "--session", "--nofork"],
                                   "--print-address={}")
        self._set("DBUS_SESSION_BUS_ADDRESS", address)

    @staticmethod
    def _ask_bus(*arguments):
        return subprocess.run(["dbus-send", "--session", "--print-reply", *arguments],
                              capture_output=True, text=True)

    def _start_accessibility(self):
        launcher = next((p for p in LAUNCHERS if os.access(p, os.X_OK)), None)
        if launcher is None:
            raise SessionError("at-spi-bus-launcher not found (Debian package at-spi2-core)")
        self._spawn("launcher", [launcher, "--launch-immediately"])
        # Asked before the launcher owns its name, the bus would start a second one.
        if not _within(10, lambda: "boolean true" in self._ask_bus(
                "--dest=org.freedesktop.DBus", "/", "org.freedesktop.DBus.NameHasOwner",
                "string:org.a11y.Bus").stdout):
            raise SessionError("the accessibility bus launcher did not start")
        address = self._ask_bus("--reply-timeout=10000", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress")
        if address.returncode != 0:
            raise SessionError(f"no accessibility bus address: {address.stderr.strip()}")

    def ours(self):
        """Marked processes in the keeper's own tree."""
        children = {}
        for pid in marked(self.mark):
            children.setdefault(_parent(pid), []).append(pid)
        found, todo = set(), [os.getpid()]
        while todo:
            for child in children.get(todo.pop(), []):
                found.add(child)
                todo.append(child)
        return found

    def stop(self):
        """Stops the daemons, latest first, then all they started; returns
        what the harness left running, stopped here as well."""
        strays = lambda: set(marked(self.mark)) - self.ours()
        # What the harness has just stopped may take a moment to go.
        _within(5, lambda: not strays())
        left = [f"{pid} {_command(pid)}" for pid in sorted(strays())]
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in marked(self.mark):
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            if _within(3, lambda: not marked(self.mark)):
                break
        still = marked(self.mark)
        if still:
            left.append("still running after SIGKILL: " + ", ".join(map(str, still)))
        # Orphans that came back here.
        while True:
            try:
                if os.waitpid(-1, os.WNOHANG)[0] == 0:
                    break
            except ChildProcessError:
                break
        return left


def keep(arguments):
    parser = argparse.ArgumentParser(description="Holds a session until SIGTERM.")
    parser.add_argument("--work", required=True, help="an existing folder for logs and sockets")
    parser.add_argument("--display", nargs="?", const=SCREEN, help=f"an Xvfb screen ({SCREEN})")
    parser.add_argument("--bus", action="store_true")
    parser.add_argument("--accessibility", action="store_true", help="implies --bus")
    options = parser.parse_args(arguments)
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    # Gone with the harness, however it ends.
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    keeper = _Keeper(options.work, options.display, options.bus, options.accessibility)
    status = 0
    try:
        keeper.start()
        for name, value in keeper.env.items():
            print(f"{name}={value}")
        for name in UNSET:
            print(f"-{name}")
        print("ready", flush=True)
        while not stopping:
            time.sleep(0.1)
    except SessionError as error:
        print(f"session: {error}", file=sys.stderr)
        status = 1
    left = keeper.stop()
    if left:
        print("session: left running by the harness, stopped at its end: " + "; ".join(left),
              file=sys.stderr)
        status = 1
    return status


class Session:
    """The session for a Python harness, its environment set in os.environ
    (and put back at the end) for the processes the harness starts:

        with Session(display="2400x1600x24", accessibility=True): ...
    """

    def __init__(self, display=None, bus=False, accessibility=False):
        self.options = ([f"--display={display}"] if display else []) + \
            (["--bus"] if bus else []) + (["--accessibility"] if accessibility else [])
        self.work = None
        self.keeper = None
        self.saved = {}

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *error):
        self.stop()

    def start(self):
        self.work = tempfile.mkdtemp(prefix="tolverane-session.")
        self.keeper = subprocess.Popen(
            [sys.executable, "-I", "-B", os.path.abspath(__file__), "--work", self.work,
             *self.options], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True)
        for line in self.keeper.stdout:
            line = line.rstrip("\n")
            if line == "ready":
                return
            name, _, value = line.lstrip("-").partition("=")
            self.saved.setdefault(name, os.environ.get(name))
            if line.startswith("-"):
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        error = self.keeper.stderr.read()
        self.stop()
        raise SessionError(f"the session did not start: {error}")

    def stop(self):
        """Raises SessionError when the harness left something running."""
        if self.keeper is None:
            return
        self.keeper.terminate()
        _, error = self.keeper.communicate()
        status = self.keeper.returncode
        self.keeper = None
        for name, value in self.saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        self.saved = {}
        shutil.rmtree(self.work, ignore_errors=True)
        if status != 0:
            raise SessionError(error.strip() or f"the session keeper exited with {status}")


if __name__ == "__main__":
    sys.exit(keep(sys.argv[1:]))
