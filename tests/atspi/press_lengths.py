#!/usr/bin/python3
"""Presses Return for a set length on "Valider" and on the notice it opens, as
on-screen keyboards, switch access and remote-control tools do, and counts how
often the first press acted. Prints the table; fails on any press that did not.

Usage: press_lengths.py PID  (the running program's process id)
TOLVERANE_PRESS_TRIES sets the tries per length (12 unless set).
Expects the program on a private display and accessibility bus, under a window
manager or none (see ./run). A window manager hands the focus back some time
after a notice closes, so a short press's release may reach no window of the
program: the next press must act all the same. First checks that the window's
frame is at its designed place.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402
from atspi_common import (Failure, Program, has_state, press, set_deadline, text_of,  # noqa: E402
                          french, wait_for)

RIGHT = french.RIGHT
FRAME_PLACE = (134, 106)  # the frame's designed place, on a screen with room for it
# Seconds the key stays down; the last is a hold long enough for the server's repeats.
LENGTHS = (0.005, 0.015, 0.030, 0.100, 1.5)
HOLDS = 3  # tries of the hold: each takes seconds
ACTED_WITHIN = 1.5  # a press that has done nothing by then never will


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def press_return(length):
    # One xdotool, so that the length is not that of starting a process.
    xdotool("keydown", "--delay", "0", "Return", "sleep", f"{length}", "keyup", "--delay", "0", "Return")


def within(seconds, probe):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if probe():
                return True
        except GLib.Error:  # a notice vanished between two calls
            pass
        time.sleep(0.02)
    return False


def label(length):
    return f"{length:g} s hold" if length >= 1 else f"{length * 1000:g} ms"


class Presser(Program):
    def __init__(self, pid, tries):
        super().__init__(pid)
        self.tries = tries
        self.window_manager = "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout
        self.counts = {}  # (length, "Valider" or "notice") -> [acted, tries]

    def count(self, length, what, acted):
        entry = self.counts.setdefault((length, what), [0, 0])
        entry[0] += acted
        entry[1] += 1

    def focused(self, acc):
        return wait_for(f"{acc.name!r} to have the focus", lambda: True if self.has_focus(acc) else None)

    def notice_texts(self):
        return [self.notice_text(n) for n in self.showing_notices()]

    def to_valider(self):
        valider = self.button(french.VALIDATE)
        for _ in range(6):  # past the read-only boxes that follow in tab order
            if self.has_focus(valider):
                return
            xdotool("key", "Tab")
            time.sleep(0.1)
        self.focused(valider)

    def close_notice(self, length):
        """Presses on the open notice; a second press only if the first did nothing."""
        shown = self.notice_texts()
        # Pressed before the window manager hands the new notice the keyboard, a key
        # goes elsewhere, however it is told apart.
        wait_for("the notice to have the keyboard", lambda: True if all(
            has_state(n, pyatspi.STATE_ACTIVE) for n in self.showing_notices()) else None)
        press_return(length)
        acted = within(ACTED_WITHIN, lambda: self.notice_texts() != shown)
        self.count(length, "notice", acted)
        while not acted:
            press_return(0.05)
            acted = within(ACTED_WITHIN, lambda: self.notice_texts() != shown)

    def check_frame_place(self, window):
        """The frame, as the window manager reports it, at its designed place."""
        info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True,
                              text=True).stdout
        client = [int(line.split(":")[1]) for line in info.splitlines()
                  if "Absolute upper-left" in line]
        extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True,
                                 text=True).stdout
        left, _, top, _ = ([int(n) for n in extents.split("=")[1].split(",")]
                           if "=" in extents else [0, 0, 0, 0])
        frame = (client[0] - left, client[1] - top)
        if frame != FRAME_PLACE:
            raise Failure(f"the frame is at {frame} (client area at {tuple(client)}), not {FRAME_PLACE}")
        print(f"frame at {frame}, client area at {tuple(client)}")

    def one_try(self, length):
        # Read box by box, the numbers may mix two problems for a moment: the
        # same numbers twice in a row are the problem's.
        while True:
            texts, empty = self.problem()
            time.sleep(0.1)
            if self.problem() != (texts, empty):
                continue
            try:
                answer = self.right_answer(texts, empty)
                break
            except Failure:
                pass
        box = self.boxes[empty]
        self.focused(box)
        xdotool("type", answer)
        wait_for(f"{box.name!r} to read {answer!r}", lambda: True if text_of(box) == answer else None)
        self.to_valider()

        press_return(length)
        acted = within(ACTED_WITHIN, lambda: self.notice_texts() == [RIGHT])
        self.count(length, "Valider", acted)
        if not acted:
            if self.showing_notices():
                raise Failure(f"a {label(length)} Return on 'Valider' opened {self.notice_texts()}")
            press_return(0.05)
            wait_for("the notice", lambda: True if self.notice_texts() == [RIGHT] else None)

        self.close_notice(length)
        if self.showing_notices():  # the score, after the tenth
            self.close_notice(length)
            press(self.button(french.START))
        time.sleep(0.05)

    def play(self):
        self.start()
        # Without a window manager nothing gives the new window the keyboard.
        window = self.x_window()
        xdotool("windowfocus", window)
        # The window manager may still be framing it.
        wait_for("the frame's extents", lambda: True if subprocess.run(
            ["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True, text=True
        ).stdout.count(",") == 3 or not self.window_manager else None)
        if os.environ.get("TOLVERANE_FRAME_UNCHECKED") != "1":  # for measuring older builds
            self.check_frame_place(window)
        press(self.button(french.START))
        for length in LENGTHS:
            for _ in range(HOLDS if length >= 1 else self.tries):
                set_deadline(30)
                self.one_try(length)
        set_deadline(30)
        press(self.button(french.QUIT))

    def report(self):
        print(f"{'press':>12}  {'Valider acted':>14}  {'notice closed':>14}")
        for length in LENGTHS:
            cells = [self.counts.get((length, what), [0, 0]) for what in ("Valider", "notice")]
            print(f"{label(length):>12}  " + "  ".join(f"{a:>11}/{t:<2}" for a, t in cells))
        return all(a == t for a, t in self.counts.values())


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    presser = Presser(int(sys.argv[1]), int(os.environ.get("TOLVERANE_PRESS_TRIES", "12")))
    status = presser.run()
    all_acted = presser.report()
    if status == 0 and not all_acted:
        print("FAILED: some presses did nothing", file=sys.stderr)
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
