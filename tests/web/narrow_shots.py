"""Pictures of the narrow arrangement for the docs, from the built page in
Chromium emulating a phone: held upright (360 x 640) with a problem being
answered on the keypad, and turned (844 x 390) with a wrong answer corrected.

Usage: narrow_shots.py DIR, the page taken from $TOLVERANE_PAGE."""

import os
import sys
import time

FOLDER = os.path.abspath(sys.argv[1])
sys.argv[1:] = ["chromium"]  # the engine narrow_test reads

import narrow_test  # noqa: E402
from narrow_test import KEYS, Narrow  # noqa: E402


class Shots(Narrow):
    def test_upright_and_turned(self):
        folder = FOLDER
        self.viewport_name = "shots"
        self.open(360, 640)
        self.tap("Button1")
        now = self.state()
        self.tap(KEYS[int(self.answer(now["values"])[0])])
        self.js("scrollTo(0, 0)")
        time.sleep(0.3)
        self.d.save_screenshot(os.path.join(folder, "narrow-upright.png"))
        self.open(844, 390)
        self.tap("Button1")
        self.tap("Button2")
        self.close_notice(narrow_test.WRONG)
        self.js("scrollTo(0, 0)")
        time.sleep(0.3)
        self.d.save_screenshot(os.path.join(folder, "narrow-turned.png"))


if __name__ == "__main__":
    import unittest
    unittest.main(argv=[sys.argv[0]], verbosity=2)
