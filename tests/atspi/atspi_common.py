"""What the drivers of this folder share: finding the program on the
accessibility bus and reading its window as a screen reader does."""

import os
import sys
import subprocess
import time

import pyatspi
from gi.repository import Atspi, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import french  # noqa: E402

POLL = 0.05


class Failure(Exception):
    pass


_deadline = time.monotonic() + 60


def set_deadline(seconds):
    global _deadline
    _deadline = time.monotonic() + seconds


def wait_for(what, probe):
    """Polls probe() until it returns something other than None, up to the deadline."""
    last_error = None
    while time.monotonic() < _deadline:
        try:
            found = probe()
        except GLib.Error as error:  # an object vanished between two calls
            last_error = error
            found = None
        if found is not None:
            return found
        time.sleep(POLL)
    raise Failure(f"timed out waiting for {what}" + (f" (last error: {last_error})" if last_error else ""))


def children(acc):
    return [c for c in acc if c is not None]


def walk(acc):
    yield acc
    for child in children(acc):
        yield from walk(child)


def has_state(acc, state):
    return acc.getState().contains(state)


def text_of(acc):
    return acc.queryText().getText(0, -1)


def find(root, role, name):
    for acc in walk(root):
        if acc.getRole() == role and acc.name == name:
            return acc
    return None


def press(acc):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{acc.name!r} offers no Press action, only {names}")
    action.doAction(names.index("Press"))


def describe(app):
    """The application's tree as the screen reader sees it, for a failure report."""
    lines = []

    def visit(acc, depth):
        extra = ""
        try:
            if "Text" in pyatspi.listInterfaces(acc):
                extra = f" text={text_of(acc)!r}"
            states = [pyatspi.stateToString(s) for s in acc.getState().getStates()]
        except GLib.Error as error:
            states = [f"<{error}>"]
        lines.append(f"{'  ' * depth}{acc.getRoleName()} {acc.name!r}{extra} {states}")
        for child in children(acc):
            visit(child, depth + 1)

    try:
        visit(app, 0)
    except GLib.Error as error:
        lines.append(f"<tree unreadable: {error}>")
    return "\n".join(lines)


class Program:
    """The running program as the accessibility bus shows it."""

    def __init__(self, pid):
        self.pid = pid
        self.app = None
        self.frame = None
        self.boxes = []

    def find_application(self):
        def probe():
            for app in children(pyatspi.Registry.getDesktop(0)):
                if app.get_process_id() == self.pid:
                    return app
            return None

        self.app = wait_for(f"an application with process id {self.pid} on the bus", probe)
        # Cached children and states would hide the notices coming and going.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def main_window(self):
        def probe():
            for top in children(self.app):
                if top.name == french.TITLE and has_state(top, pyatspi.STATE_SHOWING):
                    return top
            return None

        window = wait_for(f"the window {french.TITLE!r}", probe)
        # A screen reader presents a frame as a window; a filler it would not.
        if window.getRole() != pyatspi.ROLE_FRAME:
            raise Failure(f"the window has role {window.getRoleName()!r}, not frame")
        return window

    def x_window(self):
        """The window's X id once it is viewable: a window manager may map it a
        little after the program says it is shown."""

        def probe():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid),
                                    "--name", f"^{french.TITLE}$"], capture_output=True, text=True)
            return found.stdout.split()[0] if found.returncode == 0 and found.stdout else None

        return wait_for(f"the X window {french.TITLE!r} to be viewable", probe)

    def start(self):
        """Waits for the window and its four boxes."""
        self.find_application()
        self.frame = self.main_window()
        self.boxes = self.find_boxes()

    def button(self, name):
        found = find(self.frame, pyatspi.ROLE_PUSH_BUTTON, name)
        if found is None:
            raise Failure(f"no button {name!r} in the window")
        return found

    def showing_notices(self):
        return [
            top
            for top in children(self.app)
            if top.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
            and has_state(top, pyatspi.STATE_SHOWING)
        ]

    @staticmethod
    def has_focus(acc):
        return has_state(acc, pyatspi.STATE_FOCUSED)

    @staticmethod
    def notice_text(notice):
        labels = [
            acc.name
            for acc in walk(notice)
            if acc.getRole() == pyatspi.ROLE_LABEL and acc.name and has_state(acc, pyatspi.STATE_SHOWING)
        ]
        return labels[0] if len(labels) == 1 else None

    def read_notice(self, unlike=None):
        """Waits for one notice whose text differs from `unlike`; returns it and its text."""

        def probe():
            notices = self.showing_notices()
            if len(notices) != 1:
                return None
            text = self.notice_text(notices[0])
            if text is None or text == unlike:
                return None
            return notices[0], text

        notice, text = wait_for("a notice" + (f" other than {unlike!r}" if unlike else ""), probe)
        if notice.getRole() != pyatspi.ROLE_ALERT:
            raise Failure(f"notice {text!r} has role {notice.getRoleName()!r}, not alert")
        return notice, text

    def dismiss(self, notice):
        ok = find(notice, pyatspi.ROLE_PUSH_BUTTON, french.OK)
        if ok is None:
            raise Failure(f"the notice has no {french.OK!r} button")
        press(ok)

    def find_boxes(self):
        found = []
        for name in french.BOX_NAMES:
            box = find(self.frame, pyatspi.ROLE_TEXT, name)
            if box is None:
                raise Failure(f"no text box named {name!r}")
            found.append(box)
        return found

    def problem(self):
        """The four texts once exactly one box is empty and the others hold numbers
        that have a whole answer, read alike twice: the boxes are read one by one,
        so a reading taken while the window writes the next problem mixes two."""

        def reading():
            texts = [text_of(box) for box in self.boxes]
            empty = [i for i, t in enumerate(texts) if t == ""]
            if self.showing_notices() or len(empty) != 1:
                return None
            if not all(t.isdigit() and int(t) > 0 for i, t in enumerate(texts) if i != empty[0]):
                return None
            diagonal = 3 - empty[0]
            others = [int(texts[i]) for i in range(4) if i not in (empty[0], diagonal)]
            if others[0] * others[1] % int(texts[diagonal]):
                return None
            return texts, empty[0]

        def probe():
            first = reading()
            if first is None:
                return None
            time.sleep(POLL)
            return first if reading() == first else None

        return wait_for("a problem with exactly one empty box", probe)

    @staticmethod
    def right_answer(texts, empty):
        # a/b = c/d: the missing number times the one diagonal to it equals
        # the product of the other two.
        diagonal = 3 - empty
        others = [int(texts[i]) for i in range(4) if i not in (empty, diagonal)]
        product = others[0] * others[1]
        divisor = int(texts[diagonal])
        if product % divisor:
            raise Failure(f"{texts} has no whole answer")
        return str(product // divisor)

    def play(self):
        raise NotImplementedError

    def run(self):
        """Plays, and says what went wrong with the tree as it stood; the exit status."""
        try:
            self.play()
        except (Failure, GLib.Error) as error:
            print(f"FAILED: {error}", file=sys.stderr)
            if self.app is not None:
                print("What the bridge showed:", file=sys.stderr)
                print(describe(self.app), file=sys.stderr)
            return 1
        return 0
