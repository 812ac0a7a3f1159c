"""Reads the message box of a program started from a menu entry, as a screen
reader does: its title, its text, and its OK button pressed.

Usage: menu_entry.py PID EXPECTED_TEXT
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
from atspi_common import (Failure, Program, children, describe, french, has_state,  # noqa: E402
                          press, wait_for, walk)


def main():
    program = Program(int(sys.argv[1]))
    expected = sys.argv[2]
    program.find_application()

    def probe():
        for top in children(program.app):
            if top.name == french.TITLE and has_state(top, pyatspi.STATE_SHOWING):
                return top
        return None

    box = wait_for(f"a box titled {french.TITLE!r}", probe)
    said = "\n".join(acc.name for acc in walk(box) if acc.getRole() == pyatspi.ROLE_LABEL)
    if expected not in said:
        raise Failure(f"the box says {said!r}, not {expected!r}\n{describe(program.app)}")
    ok = next((acc for acc in walk(box)
               if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and "OK" in acc.name), None)
    if ok is None:
        raise Failure(f"no OK button\n{describe(program.app)}")
    press(ok)
    print(f"box read: {said!r}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"menu_entry.py: {failure}", file=sys.stderr)
        sys.exit(1)
