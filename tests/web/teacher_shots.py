"""Pictures of the teacher's page for the docs, from the built page in
Chromium: the page at a laptop's size (1366 x 768) and a whiteboard's
(1920 x 1080) for CM1, series K7QD, with a published address typed; the
two pages of its sheet, printed to PDF and drawn by pdftoppm; and its board
view at a projector's size (1280 x 800), a problem's answer shown.

Usage: teacher_shots.py DIR, the page taken from $TOLVERANE_TEACHER (and
$TOLVERANE_SITE, $TOLVERANE_PAGE, which teacher_test reads)."""

import os
import sys
import time
import unittest

from selenium.webdriver.common.keys import Keys

FOLDER = os.path.abspath(sys.argv[1])
# The teacher's suite reads its engine from the command line.
sys.argv[1:] = ["chromium"]

from teacher_test import Teacher, run  # noqa: E402


class Shots(Teacher):
    def test_page_and_sheet(self):
        self.open_file("?niveau=cm1&serie=K7QD")
        self.type_address("https://ent.example.fr/classe/tolverane.html")
        for width, height in [(1366, 768), (1920, 1080)]:
            self.browser.set_viewport(width, height)
            time.sleep(0.3)
            self.d.save_screenshot(os.path.join(FOLDER, f"enseignant-{width}.png"))
        pdf = self.print_pdf()
        for page in (1, 2):
            run("pdftoppm", "-png", "-r", "60", "-gray", "-f", str(page), "-l", str(page),
                "-singlefile", pdf, os.path.join(FOLDER, f"feuille-{page}"))
        self.browser.set_viewport(1280, 800)
        self.el("board-open").click()
        self.browser.press(Keys.ARROW_RIGHT)
        self.browser.press(Keys.ENTER)
        time.sleep(0.3)
        self.d.save_screenshot(os.path.join(FOLDER, "tableau-1280.png"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "Shots.test_page_and_sheet"], verbosity=2)
