#!/usr/bin/python3
"""Plays a whole series as a screen reader would, through the AT-SPI bridge only.

Usage: play_series.py PID  (the running program's process id)
Expects the program on a private display and accessibility bus (see ./run).
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
from atspi_common import Failure, Program, has_state, press, text_of, french, wait_for  # noqa: E402

RIGHT = french.RIGHT
FULL_SCORE = french.score(french.SERIES_LENGTH)
SERIES_LENGTH = french.SERIES_LENGTH


class Player(Program):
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
        self.start()
        press(self.button(french.START))

        for question in range(1, SERIES_LENGTH + 1):
            texts, empty = self.problem()
            print(f"problem {question}: {texts[0] or '?'}/{texts[1] or '?'} = {texts[2] or '?'}/{texts[3] or '?'}")
            for i, box in enumerate(self.boxes):
                if has_state(box, pyatspi.STATE_READ_ONLY) != (i != empty):
                    raise Failure(f"{box.name!r}: read-only state does not match whether it is the empty box")
            if question == 1:
                self.check_read_only_refuses(self.boxes[(empty + 1) % 4])

            answer = self.right_answer(texts, empty)

            box = self.boxes[empty]
            box.queryEditableText().setTextContents(answer)
            wait_for(f"{box.name!r} to read {answer!r}", lambda: True if text_of(box) == answer else None)
            press(self.button(french.VALIDATE))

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
            and has_state(self.button(french.START), pyatspi.STATE_SHOWING)
            and not has_state(self.button(french.VALIDATE), pyatspi.STATE_SHOWING)
            else None,
        )
        press(self.button(french.QUIT))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    status = Player(int(sys.argv[1])).run()
    if status == 0:
        print("a whole series played through AT-SPI")
    return status


if __name__ == "__main__":
    sys.exit(main())
