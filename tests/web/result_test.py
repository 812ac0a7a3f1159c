"""The result of a class series for the teacher, played in the page through
WebDriver: the QR code read back by zbarimg from a screenshot holds what was
played, the name box follows what is typed, and with no code the board is as
it always was.

Usage: result_test.py chromium|webkit [unittest arguments]
The page is taken from $TOLVERANE_PAGE."""

import os
import sys
import tempfile
import unittest

sys.argv[2:2] = ["file"]
import page_test  # noqa: E402  (it reads the engine and the source from argv)
import result  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

NAME_LABEL = "Ton prénom ou ton numéro"
SHOW_TEACHER = "Montre ce code à ton enseignant"


class Result(page_test.Page):
    def play(self, typed):
        """A whole series, each problem answered as `typed` says ("=": right)."""
        self.el("Button1").click()
        for given in typed:
            self.type(given)
            self.el("Button2").click()
            self.close_notice()
            if self.el("Button2").text == page_test.french.NEXT and self.shown("Button2"):
                self.el("Button2").click()
        self.close_notice()  # the score

    def type(self, given):
        """Into the box to fill: its right answer for "=", else `given`, if any."""
        # Once the box to fill has the focus, which the page gives it after drawing.
        self.assertEqual(self.focused(), self.hidden_box())
        text = self.answer() if given == "=" else given
        if text:
            self.type_in(text)

    def codes(self):
        """The QR codes in a screenshot of the whole viewport."""
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            self.settle()
            self.d.save_screenshot(png.name)
            return result.masked(result.read_codes(png.name))

    def typed_name(self, text):
        box = self.el("result-name")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.BACKSPACE)
        if text:
            box.send_keys(text)
        # The code is drawn again on each key: once the box holds it all.
        self.assertTrue(page_test.browser.until(lambda: self.js(
            "return document.getElementById('result-name').value") == text[:20]))

    def test_the_code_holds_what_was_played_and_the_name_typed(self):
        # WebKit's window is no narrower than 447 pixels: a narrow viewport all the same.
        phone = (390, 844) if page_test.ENGINE == "chromium" else (480, 844)
        for width, height in ((1024, 600), phone):
            for level, code, typed, name in result.PLAYED:
                with self.subTest(level=level, code=code, viewport=width):
                    self.open(width=width, height=height, query=f"?niveau={level}&serie={code}")
                    self.assertFalse(self.shown("result"))
                    self.play(typed)
                    text, words = result.expected(level, code, typed, name)
                    self.assertTrue(self.shown("result"))
                    self.assertEqual(self.el("result-words").text, words)
                    self.typed_name(name)
                    self.assertEqual(self.codes(), [text])
                    # Nothing runs past a phone's width.
                    self.assertLessEqual(self.js("return document.documentElement.scrollWidth"),
                                         width)

    def test_the_name_box_takes_twenty_letters_and_the_code_follows(self):
        level, code, typed, _ = result.PLAYED[0]
        self.open(query=f"?niveau={level}&serie={code}")
        self.play(typed)
        for name in ("", "Zoé", "  12  ", "ÀÉÈÊËÎÏÔÙÛÜŸÇàéèêëîïôùû"):
            with self.subTest(name=name):
                self.typed_name(name)
                self.assertLessEqual(len(self.el("result-name").get_attribute("value")), 20)
                expected, _ = result.expected(level, code, typed, name[:20])
                self.assertEqual(self.codes(), [expected])
        # A new series takes the code away, and gives the keypad's corner back.
        self.el("Button1").click()
        self.assertFalse(self.shown("result"))
        self.assertTrue(self.shown("appear"))
        self.assertEqual(self.codes(), [])

    def test_a_pasted_tab_is_taken_out_of_the_name_box(self):
        level, code, typed, _ = result.PLAYED[0]
        self.open(query=f"?niveau={level}&serie={code}")
        self.play(typed)
        self.js("var box = document.getElementById('result-name'); box.focus();"
                "box.value = 'Léa\\tMartin\\n'; box.setSelectionRange(11, 11);"
                "box.dispatchEvent(new Event('input'))")
        self.assertEqual(self.js("return document.getElementById('result-name').value"),
                         "LéaMartin")
        expected, _ = result.expected(level, code, typed, "LéaMartin")
        self.assertEqual(self.codes(), [expected])

    def test_the_code_and_its_name_box_are_told(self):
        level, code, typed, _ = result.PLAYED[0]
        self.open(query=f"?niveau={level}&serie={code}")
        self.el("Button1").click()
        for given in typed[:-1]:
            self.type(given)
            self.el("Button2").click()
            self.close_notice()
            if self.el("Button2").text == page_test.french.NEXT:
                self.el("Button2").click()
        self.type_in(self.answer())
        self.el("Button2").click()
        self.close_notice()
        # The score's notice says it, after the score, the code already shown beneath.
        self.assertTrue(self.notice().startswith("Votre score est 8 sur 10."))
        self.assertTrue(self.shown("result"))
        self.assertEqual(self.js("return document.getElementById('notice-also').textContent"),
                         "Un code pour ton enseignant est affiché : "
                         "8 sur 10, erreurs aux problèmes 3 et 7.")
        self.close_notice()
        labels = self.js("return Array.from(document.getElementById('result-name').labels,"
                         " function (l) { return l.textContent.trim(); })")
        self.assertEqual(labels, [NAME_LABEL])
        self.assertEqual(self.js("var g = document.getElementById('result');"
                                 "return [g.getAttribute('role'),"
                                 " document.getElementById(g.getAttribute('aria-labelledby'))"
                                 ".textContent]"), ["group", SHOW_TEACHER])
        self.assertEqual(self.el("result-code").get_attribute("aria-label"),
                         "Code pour l'enseignant : 8 sur 10, erreurs aux problèmes 3 et 7")
        # By keyboard: after "Quitter", the name box.
        self.js("document.getElementById('Button3').focus()")
        self.browser.press(Keys.TAB)
        self.assertEqual(self.focused(), "result-name")

    def test_no_code_no_result(self):
        self.open()
        self.play(["="] * 10)
        self.assertEqual(self.codes(), [])
        self.assertEqual(self.js("return document.querySelectorAll('#result:not([hidden])')"
                                 ".length"), 0)
        self.assertTrue(self.shown("appear"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
