"""The page in the pupil's language, played through WebDriver in one browser: the
language a link or the choice gives, the board mirrored around a left-to-right
equation in Arabic and Persian, the same problems for a code in every
language, Eastern digits judged, and a whole series in the marked test
language, which shows no word that went round the catalogue. Pictures of the
board in Ukrainian and Arabic, wide and narrow, are left where asked.

Usage: languages_test.py chromium|webkit [unittest arguments]
The page is taken from $TOLVERANE_PAGE, the teacher's from $TOLVERANE_TEACHER;
$TOLVERANE_SHOTS, if set, is where the pictures go."""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

import browser

ENGINE = sys.argv[1]
PAGE = os.environ["TOLVERANE_PAGE"]
SHOTS = os.environ.get("TOLVERANE_SHOTS")
TEACHER = os.environ.get("TOLVERANE_TEACHER")
CODE = "K7QD"

# Everything shown or said, with its accessible name and description.
SEEN = """
    var seen = [];
    document.querySelectorAll('body *').forEach(function (e) {
      if (e.closest('script, style, #font, select') || !e.getClientRects().length &&
          !e.closest('.said')) return;
      e.childNodes.forEach(function (n) {
        if (n.nodeType === 3 && n.textContent.trim()) seen.push(n.textContent);
      });
      ['aria-label', 'aria-description'].forEach(function (a) {
        if (e.getAttribute(a)) seen.push(e.getAttribute(a));
      });
    });
    return seen;"""


class Languages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tolverane languages ")
        shutil.copy(PAGE, os.path.join(cls.folder, "tolverane.html"))
        cls.browser = browser.shared(ENGINE)
        cls.d = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def settle(self):
        for _ in range(100):
            if not self.js("return " + browser.BUSY):
                return
            time.sleep(0.025)
        self.fail("the page stayed busy")

    def open(self, query, width=1024, height=600):
        self.browser.set_viewport(width, height)
        self.d.get(browser.file_url(os.path.join(self.folder, "tolverane.html")) + query)
        for _ in range(100):
            if self.js("return document.documentElement.dataset.ready === 'true'"):
                return
            time.sleep(0.05)
        self.fail("the page did not become ready")

    def press(self, name):
        self.settle()
        self.d.find_element(By.ID, name).click()
        self.settle()

    def values(self):
        self.settle()
        return self.js("return ['Edit1','Edit2','Edit3','Edit4'].map(function (n) {"
                       " return document.getElementById(n).value; })")

    def answer(self):
        return browser.missing_number(self.values())

    def type_answer(self, text):
        box = self.js("return document.querySelector('.box:not([readonly])').id")
        self.d.find_element(By.ID, box).send_keys(text)

    def close_notice(self):
        self.settle()
        text = self.js("var n = document.getElementById('notice');"
                       "return n ? n.querySelector('p').textContent : null")
        if text is not None:
            self.d.find_element(By.ID, "notice-ok").click()
            for _ in range(40):
                if self.js("return !document.activeElement.closest('#notice')"):
                    break
                time.sleep(0.05)
        return text

    def play_series(self, answer_of=None, each=None):
        """Ten problems, every other one wrong; returns the problems as shown."""
        problems = []
        self.press("Button1")
        for q in range(10):
            problems.append(self.values())
            if each:
                each()
            right = q % 2 == 0
            self.type_answer((answer_of or str)(self.answer()) if right else "999")
            self.press("Button2")
            self.close_notice()
            if not right and q < 9:
                if each:
                    each()
                self.press("Button2")
        self.close_notice()
        return problems

    def test_the_link_and_the_device_choose_the_language(self):
        # The browser's own language is French here (browser.py).
        cases = [
            ("", "fr", "ltr", "Nouvelle série", False),
            ("?langue=uk", "uk", "ltr", "Нова серія", False),
            ("?langue=AR", "ar", "rtl", "سلسلة جديدة", False),
            ("?langue=fa&niveau=cm1", "fa", "rtl", "سری جدید", False),
            ("?langue=es", "es", "ltr", "Nueva serie", False),
            ("?langue=de", "fr", "ltr", "Nouvelle série", True),
            ("?langue=uk&langue=uk", "fr", "ltr", "Nouvelle série", True),
        ]
        for query, lang, direction, caption, note in cases:
            with self.subTest(query=query):
                self.open(query)
                self.assertEqual(self.js("return document.documentElement.lang"), lang)
                self.assertEqual(self.js("return document.documentElement.dir"), direction)
                self.assertEqual(self.js("return document.getElementById('Button1').textContent"),
                                 caption)
                self.assertEqual(self.js("return !!document.getElementById('link-note')"), note)
                self.assertEqual(Select(self.d.find_element(By.ID, "language"))
                                 .first_selected_option.get_attribute("value"), lang)

    def test_the_choice_plays_the_page_again_in_its_language_with_the_link(self):
        self.open(f"?niveau=cm1&serie={CODE}")
        names = self.js("return Array.from(document.querySelectorAll('#language option'))"
                        ".map(function (o) { return o.textContent; })")
        self.assertEqual(names, ["Français", "English", "Українська", "العربية", "فارسی",
                                 "Türkçe", "Română", "Português", "Español"])
        Select(self.d.find_element(By.ID, "language")).select_by_value("uk")
        for _ in range(100):
            if "langue=uk" in self.d.current_url and self.js(
                    "return document.documentElement.dataset.ready === 'true'"):
                break
            time.sleep(0.05)
        self.assertIn("serie=K7QD", self.d.current_url)
        self.assertEqual(self.js("return document.getElementById('Button1').textContent"),
                         "Нова серія")

    def test_right_to_left_around_a_left_to_right_equation(self):
        for language in ("ar", "fa"):
            for width, height in ((1024, 600), (390, 844)):
                with self.subTest(language=language, width=width):
                    self.open(f"?langue={language}", width, height)
                    box = self.js(
                        "var r = function (n) { return document.getElementById(n)"
                        ".getBoundingClientRect(); };"
                        "return {e1: r('Edit1'), e2: r('Edit2'), e3: r('Edit3'), b1: r('Button1'),"
                        " l4: r('Label4'), board: r('board'),"
                        " dir: getComputedStyle(document.getElementById('Edit1')).direction,"
                        " said: getComputedStyle(document.getElementById('Label4')).direction}")
                    self.assertLess(box["e1"]["right"], box["e3"]["left"])
                    self.assertLess(box["e1"]["bottom"], box["e2"]["top"] + 1)
                    self.assertEqual(box["dir"], "ltr")
                    self.assertEqual(box["said"], "rtl")
                    if width > 500:
                        self.assertGreater(box["b1"]["left"], box["e3"]["right"])
                        board = box["board"]
                        self.assertLess(board["right"] - box["l4"]["right"],
                                        box["l4"]["left"] - board["left"])

    def test_the_same_code_gives_the_same_problems_in_every_language(self):
        played = {}
        for language in ("fr", "uk", "ar"):
            self.open(f"?niveau=cm1&serie={CODE}&langue={language}")
            played[language] = self.play_series()
        self.assertEqual(played["uk"], played["fr"])
        self.assertEqual(played["ar"], played["fr"])

    def test_eastern_digits_are_judged(self):
        for language, zero, bravo in (("ar", 0x660, "أحسنت!"), ("fa", 0x6F0, "آفرین!")):
            with self.subTest(language=language):
                self.open(f"?langue={language}")
                self.press("Button1")
                eastern = "".join(chr(zero + int(d)) for d in self.answer())
                self.type_answer(eastern)
                self.press("Button2")
                self.assertEqual(self.close_notice(), bravo)

    def test_a_whole_series_in_the_marked_language_shows_no_uncatalogued_word(self):
        self.open(f"?niveau=cm1&serie={CODE}&langue=qps")
        marked = re.compile(r"\[\[[^\[\]]*\]\]")
        bare = re.compile(r"^[0-9K7QD_=.,:;\s\u2068\u2069]*$")
        title = self.js("return document.title")

        def check():
            for text in self.js(SEEN):
                left = text
                while marked.search(left):
                    left = marked.sub("", left)
                if text in (title, self.js("return page.noticeTitle")):
                    continue
                self.assertRegex(left, bare, text)

        def check_with_notice():
            check()

        self.play_series(each=check_with_notice)
        check()
        self.assertTrue(self.js("return !document.getElementById('result').hidden"))

    @unittest.skipUnless(TEACHER, "no teacher's page")
    def test_the_teachers_link_and_its_code_carry_the_language(self):
        self.browser.set_viewport(1280, 800)
        self.d.get(browser.file_url(TEACHER))
        for _ in range(100):
            if self.js("return !!document.querySelector('#language option[value=uk]')"):
                break
            time.sleep(0.05)
        self.d.find_element(By.ID, "address").send_keys("https://ecole.example/tolverane.html")
        link = self.d.find_element(By.ID, "link")
        self.assertNotIn("langue", link.get_attribute("value"))
        Select(self.d.find_element(By.ID, "language")).select_by_value("uk")
        self.assertRegex(link.get_attribute("value"), r"\?niveau=5e&serie=\w+&langue=uk$")
        self.assertIn("Українська", [o.text for o in
                                      Select(self.d.find_element(By.ID, "language")).options])

    @unittest.skipUnless(SHOTS, "no folder for the pictures")
    def test_pictures_of_the_board(self):
        for language in ("uk", "ar"):
            for name, width, height in (("wide", 1024, 600), ("narrow", 390, 844)):
                self.open(f"?niveau=cm1&serie={CODE}&langue={language}", width, height)
                self.press("Button1")
                self.d.save_screenshot(os.path.join(SHOTS, f"page-{language}-{name}.png"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
