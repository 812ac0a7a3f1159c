#!/usr/bin/python3
"""Plays a whole series as a screen reader would, through the AT-SPI bridge only.

Usage: play_series.py PID  (the running program's process id)
Expects the program on a private display and accessibility bus (see ./run).
"""

import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

DEADLINE = time.monotonic() + 60
POLL = 0.05
BOXES = (
    "numérateur de gauche",
    "dénominateur de gauche",
    "numérateur de droite",
    "dénominateur de droite",
)
RIGHT = "Bravo !"
FULL_SCORE = "Votre score est 10 sur 10."
SERIES_LENGTH = 10


class Failure(Exception):
    pass


def wait_for(what, probe):
    """Polls probe() until it returns something other than None, up to the deadline."""
    last_error = None
    while time.monotonic() < DEADLINE:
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


class Player:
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
                if top.name == "TOLVERANE" and has_state(top, pyatspi.STATE_SHOWING):
                    return top
            return None

        window = wait_for("the window 'TOLVERANE'", probe)
        # A screen reader presents a frame as a window; a filler it would not.
        if window.getRole() != pyatspi.ROLE_FRAME:
            raise Failure(f"the window has role {window.getRoleName()!r}, not frame")
        return window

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
        ok = find(notice, pyatspi.ROLE_PUSH_BUTTON, "OK")
        if ok is None:
            raise Failure("the notice has no 'OK' button")
        press(ok)

    def find_boxes(self):
        found = []
        for name in BOXES:
            box = find(self.frame, pyatspi.ROLE_TEXT, name)
            if box is None:
                raise Failure(f"no text box named {name!r}")
            found.append(box)
        return found

    def problem(self):
        """The four texts once exactly one box is empty and the others hold numbers."""

        def probe():
            texts = [text_of(box) for box in self.boxes]
            empty = [i for i, t in enumerate(texts) if t == ""]
            if self.showing_notices() or len(empty) != 1:
                return None
            if not all(t.isdigit() for i, t in enumerate(texts) if i != empty[0]):
                return None
            return texts, empty[0]

        return wait_for("a problem with exactly one empty box", probe)

    def check_read_only_refuses(self, box):
        before = text_of(box)
        editable = box.queryEditableText()
        editable.setTextContents("99")
        editable.insertText(0, "5", 1)
        editable.deleteText(0, 1)
        time.sleep(0.3)  # anything it let through has reached the box by now
        after = text_of(box)
        if after != before:
            raise Failure(f"read-only {box.name!r} was written through the bridge: {before!r} became {after!r}")

    def play(self):
        self.find_application()
        self.frame = self.main_window()
        self.boxes = self.find_boxes()
        press(self.button("Nouvelle série"))

        for question in range(1, SERIES_LENGTH + 1):
            texts, empty = self.problem()
            print(f"problem {question}: {texts[0] or '?'}/{texts[1] or '?'} = {texts[2] or '?'}/{texts[3] or '?'}")
            for i, box in enumerate(self.boxes):
                if has_state(box, pyatspi.STATE_READ_ONLY) != (i != empty):
                    raise Failure(f"{box.name!r}: read-only state does not match whether it is the empty box")
            if question == 1:
                self.check_read_only_refuses(self.boxes[(empty + 1) % 4])

            # a/b = c/d: the missing number times the one diagonal to it equals
            # the product of the other two.
            diagonal = 3 - empty
            others = [int(texts[i]) for i in range(4) if i not in (empty, diagonal)]
            product = others[0] * others[1]
            divisor = int(texts[diagonal])
            if product % divisor:
                raise Failure(f"{texts} has no whole answer")
            answer = str(product // divisor)

            box = self.boxes[empty]
            box.queryEditableText().setTextContents(answer)
            wait_for(f"{box.name!r} to read {answer!r}", lambda: True if text_of(box) == answer else None)
            press(self.button("Valider"))

            notice, text = self.read_notice()
            if text != RIGHT:
                raise Failure(f"problem {question}: answered {answer}, the notice says {text!r}")
            self.dismiss(notice)

        notice, text = self.read_notice(unlike=RIGHT)
        print(f"score notice: {text!r}")
        if text != FULL_SCORE:
            raise Failure(f"the score notice says {text!r}, not {FULL_SCORE!r}")
        self.dismiss(notice)

        wait_for(
            "the window back to 'Nouvelle série' with no notice",
            lambda: True
            if not self.showing_notices()
            and has_state(self.button("Nouvelle série"), pyatspi.STATE_SHOWING)
            and not has_state(self.button("Valider"), pyatspi.STATE_SHOWING)
            else None,
        )
        press(self.button("Quitter"))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    player = Player(int(sys.argv[1]))
    try:
        player.play()
    except (Failure, GLib.Error) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        if player.app is not None:
            print("What the bridge showed:", file=sys.stderr)
            print(describe(player.app), file=sys.stderr)
        return 1
    print("a whole series played through AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
