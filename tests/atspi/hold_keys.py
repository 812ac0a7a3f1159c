#!/usr/bin/python3
"""Holds real keys on the window, through the X server's own auto-repeat, and
reads what follows through AT-SPI.

Usage: hold_keys.py PID  (the running program's process id)
Expects the program on a private display and accessibility bus with no window
manager (see ./run), so plain `xdotool key` reaches the focused window.

Each hold lasts 1.5 s, long enough for about twenty repeats. A press of Space,
Return or Enter on "Valider" must judge once and leave the notice open, however
long the key is held; the number box keeps its auto-repeat.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
from atspi_common import Failure, Program, find, press, text_of, french, wait_for  # noqa: E402

HOLD = 1.5
RIGHT = french.RIGHT
WRONG = french.WRONG


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def hold(key):
    xdotool("keydown", key)
    time.sleep(HOLD)
    xdotool("keyup", key)


class Holder(Program):
    def focused(self, acc):
        return wait_for(f"{acc.name!r} to have the focus",
                        lambda: True if self.has_focus(acc) else None)

    def answer_and_hold(self, key, right):
        """Types an answer, tabs to "Valider" and holds `key` on it."""
        texts, empty = self.problem()
        box = self.boxes[empty]
        self.focused(box)
        answer = self.right_answer(texts, empty)
        if not right:
            answer += "0"
        xdotool("type", answer)
        wait_for(f"{box.name!r} to read {answer!r}", lambda: True if text_of(box) == answer else None)
        valider = self.button(french.VALIDATE)
        for _ in range(5):  # past the read-only boxes that follow in tab order
            if self.has_focus(valider):
                break
            xdotool("key", "Tab")
            time.sleep(0.1)
        self.focused(valider)
        before = [text_of(b) for b in self.boxes]
        hold(key)
        time.sleep(0.3)  # whatever the held key set off has happened by now

        notices = self.showing_notices()
        texts_now = [text_of(b) for b in self.boxes]
        expected = RIGHT if right else WRONG
        if len(notices) != 1 or self.notice_text(notices[0]) != expected:
            shown = [self.notice_text(n) for n in notices]
            raise Failure(f"{key} held on 'Valider' ({'right' if right else 'wrong'} answer): "
                          f"notices showing {shown}, expected only {expected!r}; boxes {texts_now}")
        if texts_now != before:
            raise Failure(f"{key} held: the boxes changed behind the notice: {before} became {texts_now}")

        # A fresh press dismisses it, and the drill goes on as after one press.
        xdotool("key", "Return")
        wait_for("the notice to close", lambda: True if not self.showing_notices() else None)
        if right:
            _, next_empty = self.problem()
            if text_of(self.boxes[next_empty]) != "":
                raise Failure(f"{key} held: the next box is not empty")
        else:
            suivant = wait_for(repr(french.NEXT),
                               lambda: find(self.frame, pyatspi.ROLE_PUSH_BUTTON, french.NEXT))
            self.focused(suivant)
            xdotool("key", "Return")
        print(f"{key} held on 'Valider' ({'right' if right else 'wrong'}): judged once, notice stayed")

    def hold_in_box(self):
        """The editable box repeats a held digit."""
        texts, empty = self.problem()
        box = self.boxes[empty]
        self.focused(box)
        hold("1")
        time.sleep(0.3)
        typed = text_of(box)
        if len(typed) < 3 or set(typed) != {"1"}:
            raise Failure(f"'1' held in the box typed {typed!r}, not a repeated 1")
        xdotool("key", "ctrl+a", "BackSpace")
        wait_for("the box to be empty again", lambda: True if text_of(box) == "" else None)
        print(f"'1' held in the box typed {len(typed)} ones")

    def play(self):
        self.start()
        # No window manager gives the new window the keyboard.
        xdotool("windowfocus", self.x_window())
        start = self.button(french.START)
        self.focused(start)
        hold("space")
        self.problem()
        if self.showing_notices():
            raise Failure("a held Space on 'Nouvelle série' opened a notice")
        self.hold_in_box()
        for key in ("Return", "space", "KP_Enter"):
            for right in (False, True):
                self.answer_and_hold(key, right)
        press(self.button(french.QUIT))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    return Holder(int(sys.argv[1])).run()


if __name__ == "__main__":
    sys.exit(main())
