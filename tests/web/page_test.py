"""The built page played as a pupil would, through WebDriver: whole series typed
and on the keypad, right and wrong, every way of closing a notice, held keys,
the tab order, the layout at several viewports and the way out.

Usage: page_test.py chromium|webkit file|http [unittest arguments]
The page is taken from $TOLVERANE_PAGE."""

import contextlib
import os
import shutil
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import levels
from addresses import LONG, NOT_UNDERSTOOD, UNDERSTOOD
import tree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import french  # noqa: E402
from french import RIGHT, TOO_BIG, WRONG  # noqa: E402

ENGINE, SOURCE = sys.argv[1], sys.argv[2]
PAGE = os.environ["TOLVERANE_PAGE"]

BOXES = ["Edit1", "Edit2", "Edit3", "Edit4"]
# Keypad keys by the digit they enter, then "annuler".
KEYS = ["Button13", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9",
        "Button10", "Button11", "Button12", "Button14"]
CLOSINGS = ["click", "return", "space", "escape"]
KEY_CLOSINGS = CLOSINGS[1:]
TOO_OLD = ("Ce navigateur est trop ancien pour cet exercice : mettez-le à jour ou ouvrez"
           " l'exercice dans un autre navigateur.")
# What the program's boxes hold at most.
LONGEST = 32767


class Page(unittest.TestCase):
    # Whether the browser gives its tree to assistive tools.
    accessible = False

    @classmethod
    def setUpClass(cls):
        # A folder with a space and accents, as a USB stick may have.
        cls.folder = tempfile.mkdtemp(prefix="tolverane web ")
        cls.place = os.path.join(cls.folder, "dossier élève")
        os.mkdir(cls.place)
        shutil.copy(PAGE, os.path.join(cls.place, "tolverane.html"))
        cls.server = None
        if SOURCE == "http":
            cls.server = browser.web_server(cls.folder)
            cls.base = cls.server.__enter__()
        # One browser for the whole suite; WebKit's with its tree on the
        # accessibility bus is a second one, for the classes that read it.
        cls.browser = browser.shared(ENGINE, cls.accessible)
        cls.d = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        if cls.server:
            cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.folder)

    # -- reaching the page

    def url(self, name="tolverane.html", query=""):
        if SOURCE == "http":
            return self.base + urllib.parse.quote("dossier élève/" + name) + query
        return browser.file_url(os.path.join(self.place, name)) + query

    def open(self, name="tolverane.html", width=1024, height=600, query=""):
        self.browser.set_viewport(width, height)
        self.d.get(self.url(name, query))
        for _ in range(100):
            if self.js("return document.documentElement.dataset.ready === 'true'"):
                return
            time.sleep(0.05)
        self.fail("the page did not become ready")

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    # -- reading it

    def el(self, name):
        self.settle()
        return self.d.find_element(By.ID, name)

    def settle(self, gone=False):
        """Waits for the page to finish a press: it gives the focus a moment
        after the drill is done, and takes a control it hid out of the tree
        (`gone`) a moment later still."""
        busy = browser.BUSY
        if gone:
            busy = f"({busy}) || !!document.querySelector('.leaving')"
        for _ in range(100):
            if not self.js("return " + busy):
                return
            time.sleep(0.025)
        self.fail("the page stayed busy")

    def focused(self):
        self.settle()
        return self.js("var a = document.activeElement;"
                       "return a && a !== document.body ? (a.id || a.closest('[id]').id) : null")

    STATE = """
        var boxes = ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(function (n) {
            return document.getElementById(n);
        });
        return {
            values: boxes.map(function (b) { return b.value; }),
            editable: boxes.filter(function (b) { return !b.readOnly; }).map(function (b) {
                return b.id;
            }),
        };"""

    def values(self):
        self.settle()
        return self.js(self.STATE)["values"]

    def hidden_box(self):
        self.settle()
        editable = self.js(self.STATE)["editable"]
        self.assertEqual(len(editable), 1, self.values())
        return editable[0]

    def answer(self, values=None):
        """The number the empty box needs: a/b = c/d, three of them known."""
        return browser.missing_number(values or self.values())

    def notice(self):
        """The open notice's text, or None."""
        self.settle()
        shown = self.js("var n = document.getElementById('notice');"
                        "return n ? n.querySelector('p').textContent : null")
        return shown

    def close_notice(self, how="click"):
        self.assertEqual(self.js("var n = document.getElementById('notice');"
                                 "return n && n.contains(document.activeElement) &&"
                                 " document.activeElement.textContent"), french.OK)
        if how == "click":
            self.d.find_element(By.ID, "notice-ok").click()
        else:
            self.browser.press({"return": Keys.ENTER, "space": Keys.SPACE,
                                "escape": Keys.ESCAPE}[how])
        for _ in range(40):
            if self.js("return !document.activeElement.closest('#notice')"):
                break
            time.sleep(0.05)

    def expect_notice(self, text, how="click"):
        self.assertEqual(self.notice(), text)
        self.close_notice(how)

    def colour(self, box):
        return self.js("return getComputedStyle(arguments[0]).backgroundColor", self.el(box))

    def shown(self, name):
        return self.el(name).is_displayed()

    def rect(self, name):
        return self.js("var r = arguments[0].getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", self.el(name))

    def type_in(self, text):
        self.d.switch_to.active_element.send_keys(text)

    def paste_in(self, box, text):
        """Pastes into the box as a pupil does: copied from elsewhere on the
        page, pasted with the keyboard."""
        self.js("var t = document.createElement('textarea'); t.id = 'elsewhere';"
                "t.value = arguments[0]; document.body.append(t); t.select()", text)
        copy, paste = (ActionChains(self.d).key_down(Keys.CONTROL).send_keys(key)
                       .key_up(Keys.CONTROL) for key in "cv")
        copy.perform()
        self.js("document.getElementById('elsewhere').remove(); arguments[0].focus()",
                self.el(box))
        paste.perform()

    def press_at(self, points, pointer=interaction.POINTER_MOUSE):
        """Clicks, or taps, at these places of the viewport, each the pupil's
        own."""
        builder = ActionBuilder(self.d, mouse=PointerInput(pointer, pointer), duration=0)
        for x, y in points:
            builder.pointer_action.move_to_location(round(x), round(y))
            builder.pointer_action.pointer_down().pointer_up()
        builder.perform()

    def click(self, name):
        """A click on the control, quicker than WebDriver's own."""
        left, top, width, height = self.rect(name)
        self.press_at([(left + width / 2, top + height / 2)])

    # Where a control behind the open notice can be pressed: inside it, clear of
    # the notice; with the empty board, the page around it and the notice's text.
    BEHIND = """
        var notice = document.getElementById('notice').getBoundingClientRect();
        var board = document.getElementById('board').getBoundingClientRect();
        var scale = board.width / 536;
        function clear(p) {
            return p[0] < notice.left - 1 || p[0] > notice.right + 1 ||
                p[1] < notice.top - 1 || p[1] > notice.bottom + 1;
        }
        var points = {};
        document.querySelectorAll('#board [id]').forEach(function (e) {
            if (e.closest('[hidden]')) return;
            var r = e.getBoundingClientRect();
            var tries = [[(r.left + r.right) / 2, (r.top + r.bottom) / 2],
                         [r.left + 3, r.top + 3], [r.right - 3, r.top + 3],
                         [r.left + 3, r.bottom - 3], [r.right - 3, r.bottom - 3]];
            var free = tries.filter(clear);
            if (free.length) points[e.id] = free[0];
        });
        points['empty board'] = [board.left + 8 * scale, board.top + 260 * scale];
        points['page around'] = [board.left + board.width / 2, board.top / 2];
        var text = document.getElementById('notice-text').getBoundingClientRect();
        points['notice text'] = [text.left + 2, text.top + text.height / 2];
        return points;"""

    def play_typed(self, right, how="click"):
        """Answers the problem on screen by typing, and validates."""
        box = self.hidden_box()
        self.assertEqual(self.focused(), box)
        values = self.values()
        self.assertEqual(values[BOXES.index(box)], "")
        expected = self.answer(values)
        if right:
            self.type_in(expected)
        self.el("Button2").click()
        return box, expected

    def note(self):
        """The line about the link, checked to be text alone, or None."""
        found = self.js("return Array.from(document.querySelectorAll('#link-note')).map("
                        "function (n) { return [n.textContent, n.children.length]; })")
        if not found:
            return None
        self.assertEqual(len(found), 1)
        self.assertEqual(found[0][1], 0, "no element inside the line")
        return found[0][0]

    def first_problems(self, count):
        """Starts a series and answers its first `count` problems right, as the
        pupil sees each: "a/b=[c]/d", the box to fill in brackets."""
        seen = []
        self.el("Button1").click()
        for question in range(count):
            box = self.hidden_box()
            self.assertEqual(self.focused(), box)
            values = self.values()
            hidden = BOXES.index(box)
            values[hidden] = self.answer(values)
            seen.append(levels.written(values, hidden))
            if count < french.SERIES_LENGTH and question == count - 1:
                break
            self.type_in(values[hidden])
            self.el("Button2").click()
            self.expect_notice(RIGHT)
        return seen


class Idle(Page):
    def test_title_texts_and_first_focus(self):
        self.open()
        self.assertEqual(self.d.title, french.TITLE)
        texts = {
            "Label1": french.BAR, "Label2": french.BAR, "Label3": french.EQUALS_SIGN,
            "Label4": french.INSTRUCTIONS[0],
            "Label5": french.INSTRUCTIONS[1],
            "Label6": french.INSTRUCTIONS[2],
            "Button1": french.START, "Button2": french.VALIDATE, "Button3": french.QUIT,
            "appear": french.KEYPAD_SWITCH,
        }
        for name, text in texts.items():
            self.assertEqual(self.js("return arguments[0].textContent", self.el(name)), text)
        # The doubled space is drawn, not collapsed.
        self.assertEqual(self.js("return getComputedStyle(arguments[0]).whiteSpace",
                                 self.el("Label4")), "pre")
        self.assertEqual(self.focused(), "Button1")
        self.assertEqual(self.values(), ["", "", "", ""])
        for box in BOXES:
            self.assertEqual(self.el(box).get_attribute("readOnly"), "true")
            self.assertEqual(self.colour(box), "rgb(255, 255, 255)")
        self.assertEqual([self.shown(n) for n in ("Button1", "Button2", "Button3", "pavenum")],
                         [True, False, True, False])
        self.assertFalse(self.el("appear").find_element(By.TAG_NAME, "input").is_selected())

    def test_layout_at_scale_one(self):
        # A viewport of the board's own width draws it at scale 1, in place,
        # centred in the height (a viewport as low as the board is a phone's,
        # turned, and gets the narrow arrangement).
        self.open(width=536, height=600)
        self.el("appear").click()
        top = self.rect("board")[1]
        self.assertEqual(top, (600 - 267) / 2)
        places = {
            "Edit1": [160, 104, 57, 34], "Edit2": [160, 152, 57, 34],
            "Edit3": [248, 104, 57, 34], "Edit4": [248, 152, 57, 34],
            "Button1": [32, 104, 105, 33], "Button3": [32, 200, 105, 33],
            "pavenum": [368, 120, 105, 125],
            # Keys in the keypad, which stands at 368, 120.
            "Button10": [384, 136, 25, 25], "Button11": [408, 136, 25, 25],
            "Button12": [432, 136, 25, 25], "Button4": [384, 184, 25, 25],
            "Button13": [432, 208, 25, 25], "Button14": [384, 208, 49, 25],
        }
        for name, place in places.items():
            left, y, width, height = self.rect(name)
            self.assertEqual([round(v, 1) for v in (left, y - top, width, height)], place, name)
        check = self.rect("appear")
        self.assertEqual([check[0], check[1] - top], [352, 88])
        self.assertGreaterEqual(check[2], 145)
        for name, left, y in (("Label1", 156, 133), ("Label3", 230, 131), ("Label4", 24, 8)):
            self.assertEqual([self.rect(name)[0], self.rect(name)[1] - top], [left, y], name)
        sizes = {"Label4": "11px", "Label3": "19px", "Edit1": "19px", "Button1": "11px",
                 "Button13": "11px"}
        for name, size in sizes.items():
            self.assertEqual(self.js("return getComputedStyle(arguments[0]).fontSize",
                                     self.el(name)), size, name)

    def test_font_carried_in_the_page(self):
        self.open()
        family = self.js("return getComputedStyle(arguments[0]).fontFamily", self.el("Label4"))
        self.assertTrue(family.replace("'", '"').startswith('"Comic Sans MS", "Comic Neue"'),
                        family)
        loaded = self.js("var done = arguments[0];"
                         "document.fonts.load('11px \"Comic Neue\"').then("
                         "  function (f) { done(f.length); }, function () { done(-1); });"
                         if False else
                         "return document.fonts.check('11px \"Comic Neue\"')")
        self.assertTrue(loaded)

    def test_writes_nothing_and_asks_nothing(self):
        self.open()
        self.el("Button1").click()
        self.play_typed(True)
        self.expect_notice(RIGHT)
        self.assertEqual(self.js("return performance.getEntriesByType('resource').length"), 0)
        self.assertEqual(self.js("return document.cookie"), "")
        stored = self.js("try { return localStorage.length + sessionStorage.length; }"
                         " catch (e) { return 0; }")
        self.assertEqual(stored, 0)

    def test_a_browser_too_old_is_told_so_in_one_sentence(self):
        # What the page relies on, taken away before the page's own script.
        takeaways = {"dialog": "delete window.HTMLDialogElement",
                     "dialog.show": "delete HTMLDialogElement.prototype.show",
                     "inert": "delete HTMLElement.prototype.inert",
                     "compiling": "WebAssembly.Module = function () {"
                                  " throw new WebAssembly.CompileError('refused'); }"}
        with open(PAGE, encoding="utf-8") as f:
            page = f.read()
        for missing, script in takeaways.items():
            with self.subTest(missing=missing):
                name = f"old {missing}.html"
                with open(os.path.join(self.place, name), "w", encoding="utf-8") as f:
                    f.write(page.replace("<head>", f"<head><script>{script}</script>", 1))
                self.d.get(self.url(name))
                for _ in range(100):
                    if self.js("return !!document.getElementById('too-old')"):
                        break
                    time.sleep(0.05)
                time.sleep(0.3)  # the drill has started, and built nothing
                self.assertEqual(self.js("return document.body.innerText.trim()"), TOO_OLD)
                self.assertEqual(self.d.find_elements(By.CSS_SELECTOR,
                                                      "#board, button, input, dialog"), [])

    def test_keypad_does_nothing_before_the_first_series(self):
        self.open()
        self.el("appear").click()
        self.assertTrue(self.shown("pavenum"))
        for key in ("Button4", "Button13", "Button14"):
            self.el(key).click()
        self.assertIsNone(self.notice())
        self.assertEqual(self.values(), ["", "", "", ""])
        self.el("appear").click()
        self.assertFalse(self.shown("pavenum"))


class Series(Page):
    def test_ten_right_answers_closing_each_notice_a_different_way(self):
        self.open()
        self.el("Button1").click()
        self.assertFalse(self.shown("Button1"))
        self.assertTrue(self.shown("Button2"))
        for question in range(10):
            self.play_typed(True)
            self.expect_notice(RIGHT, CLOSINGS[question % 4])
            if question < 9:
                # The next problem follows at once, its empty box focused.
                self.assertEqual(self.el("Button2").text, french.VALIDATE)
                self.assertEqual(self.focused(), self.hidden_box())
        self.expect_notice(french.score(10), "escape")
        self.assertTrue(self.shown("Button1"))
        self.assertFalse(self.shown("Button2"))
        # The focused button was hidden: nothing has the focus.
        # As on the program's window, no control has the focus: the exercise has.
        self.assertEqual(self.focused(), "drill")

    def test_wrong_answers_corrected_in_red_then_suivant(self):
        self.open()
        self.el("Button1").click()
        # Judged as text: empty, a leading zero, spaces and letters are all wrong.
        wrongs = ["", "0{}", " {}", "{} ", "a", "", "0{}", "x{}", "", "{}0"]
        for question, wrong in enumerate(wrongs):
            box = self.hidden_box()
            expected = self.answer()
            if wrong:
                self.type_in(wrong.format(expected))
            self.el("Button2").click()
            self.expect_notice(WRONG, CLOSINGS[question % 4])
            self.assertEqual(self.el(box).get_attribute("value"), expected)
            self.assertEqual(self.colour(box), "rgb(255, 0, 0)")
            self.assertEqual(self.el(box).get_attribute("readOnly"), "true")
            if question == 9:
                break
            self.assertEqual(self.el("Button2").text, french.NEXT)
            self.assertEqual(self.focused(), "Button2")
            self.el("Button2").click()
            self.assertIsNone(self.notice())
            self.assertEqual(self.el("Button2").text, french.VALIDATE)
            self.assertEqual(self.colour(box), "rgb(255, 255, 255)")
        self.expect_notice(french.score(0))
        # The corrected number stays in red; the button never read "Suivant".
        self.assertEqual(self.colour(box), "rgb(255, 0, 0)")
        self.assertFalse(self.shown("Button2"))
        self.assertEqual(self.el("Button2").get_attribute("textContent"), french.VALIDATE)
        self.assertTrue(self.shown("Button1"))

    def test_a_new_series_starts_afresh(self):
        self.open()
        self.el("Button1").click()
        for question in range(10):
            right = question % 3 == 0
            self.play_typed(right)
            self.expect_notice(RIGHT if right else WRONG)
            if not right and question < 9:
                self.el("Button2").click()
        self.expect_notice(french.score(4))
        self.el("Button1").click()
        self.assertEqual(sorted(self.colour(b) for b in BOXES), ["rgb(255, 255, 255)"] * 4)
        self.assertEqual(self.el("Button2").text, french.VALIDATE)
        self.play_typed(True)
        self.expect_notice(RIGHT)


    def test_a_megabyte_of_text_is_judged_wrong_and_the_series_goes_on(self):
        # The box holds what the program's boxes hold; whatever a script puts
        # in it, what reaches the drill is bounded too.
        self.open()
        self.el("Button1").click()
        cases = [("pasted", "7" * 2**20), ("set by a script", "€" * 2**20),
                 ("set by a script", "\U0001F600" * 2**19)]
        for how, text in cases:
            with self.subTest(how=how, text=text[0]):
                box = self.hidden_box()
                expected = self.answer()
                if how == "pasted":
                    self.paste_in(box, text)
                else:
                    self.js("arguments[0].value = arguments[1]", self.el(box), text)
                held = self.js("return arguments[0].value.length", self.el(box))
                if how == "pasted":
                    self.assertEqual(held, LONGEST)
                else:
                    # A box's own limit binds the pupil, not a script (WebKit
                    # keeps half a million characters).
                    self.assertGreater(held, LONGEST)
                self.el("Button2").click()
                self.expect_notice(WRONG, "return")
                self.assertEqual(self.el(box).get_attribute("value"), expected)
                self.assertEqual(self.el("Button2").text, "Suivant")
                self.el("Button2").click()
        self.play_typed(True)
        self.expect_notice(RIGHT)


class Keypad(Page):
    def key(self, *indices):
        for i in indices:
            self.el(KEYS[i]).click()

    def test_numbers_built_cleared_and_limited_to_1000(self):
        self.open()
        self.el("appear").click()
        self.el("Button1").click()
        box = self.hidden_box()
        self.type_in("12")
        self.key(3)
        self.assertEqual(self.el(box).get_attribute("value"), "3")
        self.assertEqual(self.focused(), KEYS[3])
        self.key(10)
        self.assertEqual(self.el(box).get_attribute("value"), "")
        self.key(0)
        self.assertEqual(self.el(box).get_attribute("value"), "")
        self.key(1, 0, 0, 0)
        self.assertEqual(self.el(box).get_attribute("value"), "1000")
        self.key(0)
        self.expect_notice(TOO_BIG, "return")
        self.assertEqual(self.el(box).get_attribute("value"), "1000")
        # The focus goes back to the key the pupil pressed.
        self.assertEqual(self.focused(), KEYS[0])
        self.key(10, 1, 0, 1, 7)
        self.expect_notice(TOO_BIG, "space")
        self.assertEqual(self.el(box).get_attribute("value"), "101")

    def test_answered_on_the_keypad_then_locked_while_corrected(self):
        self.open()
        self.el("appear").click()
        self.el("Button1").click()
        expected = self.answer()
        self.key(*[int(c) for c in expected])
        self.el("Button2").click()
        self.expect_notice(RIGHT)
        box = self.hidden_box()
        expected = self.answer()
        self.el("Button2").click()
        self.expect_notice(WRONG)
        self.key(1, 2)
        self.assertEqual(self.el(box).get_attribute("value"), expected)
        self.assertIsNone(self.notice())
        # Hiding and showing the keypad keeps its number.
        self.el("Button2").click()
        box = self.hidden_box()
        self.key(4)
        self.el("appear").click()
        self.el("appear").click()
        self.key(2)
        self.assertEqual(self.el(box).get_attribute("value"), "42")


class Keyboard(Page):
    def tab_walk(self, steps, back=False):
        seen = []
        for _ in range(steps):
            self.browser.press(Keys.TAB, shift=back)
            seen.append(self.focused())
        return seen

    def test_tab_order_idle_and_with_the_keypad(self):
        self.open()
        # Read-only boxes stay tab stops; hidden controls are skipped.
        self.assertEqual(self.tab_walk(6),
                         ["Edit1", "Edit2", "Edit3", "Edit4", "Button3", "appear"])
        self.browser.press(Keys.SPACE)
        self.assertTrue(self.shown("pavenum"))
        self.el("Button1").click()
        box = self.hidden_box()
        self.assertEqual(self.focused(), box)
        order = ["Edit1", "Edit2", "Edit3", "Edit4", "Button2", "Button3"] + KEYS[1:10] + \
            [KEYS[0], KEYS[10], "appear"]
        walked = self.tab_walk(len(order) - order.index(box) - 1)
        self.assertEqual(walked, order[order.index(box) + 1:])
        self.assertEqual(self.tab_walk(3, back=True), order[-4:-1][::-1])
        self.assertEqual(self.tab_walk(1), [order[-3]])

    def test_text_selected_on_entering_a_box(self):
        self.open()
        self.el("Button1").click()
        box = self.hidden_box()
        self.type_in("12")
        self.browser.press(Keys.TAB)
        self.browser.press(Keys.TAB, shift=True)
        self.assertEqual(self.focused(), box)
        self.assertEqual(self.js("var b = arguments[0];"
                                 "return [b.selectionStart, b.selectionEnd]", self.el(box)), [0, 2])
        self.type_in("7")
        self.assertEqual(self.el(box).get_attribute("value"), "7")

    def test_return_and_space_press_the_focused_button(self):
        self.open()
        self.browser.press(Keys.SPACE)
        self.type_in(self.answer())
        # Return in the box does nothing.
        self.browser.press(Keys.ENTER)
        self.assertIsNone(self.notice())
        self.browser.press(Keys.TAB)
        while self.focused() != "Button2":
            self.browser.press(Keys.TAB)
        self.browser.press(Keys.ENTER)
        self.expect_notice(RIGHT, "return")
        self.assertEqual(self.focused(), self.hidden_box())
        # Escape on the board does nothing.
        self.browser.press(Keys.ESCAPE)
        self.assertTrue(self.shown("Button2"))

    # Records where the focus goes, marking where a script put it.
    FOCUS_FROM = """
        if (!window.focusSeen) {
            window.focusSeen = [];
            document.addEventListener('focusin', function (e) {
                focusSeen.push(e.target.closest('[id]').id);
            });
        }
        focusSeen.push('|');
        document.querySelector(arguments[0]).focus();"""

    def test_nouvelle_serie_out_of_reach_once_hidden(self):
        # It stays in the tree a moment after the series starts; meanwhile
        # neither Tab nor Shift+Tab reaches it and a press on it does nothing.
        # Played again if the checks came after that moment.
        for _ in range(3):
            self.open()
            self.browser.press(Keys.SPACE)
            for _ in range(100):
                if self.js("return document.activeElement.id") in BOXES:
                    break
                time.sleep(0.01)
            values = self.js(self.STATE)["values"]
            self.js(self.FOCUS_FROM, "#Edit1")
            self.browser.press(Keys.TAB, shift=True)
            self.js(self.FOCUS_FROM, "#appear input")
            ActionChains(self.d).send_keys(Keys.TAB, Keys.TAB).perform()
            self.js(self.FOCUS_FROM, "#Button1")
            ActionChains(self.d).send_keys(Keys.ENTER, Keys.SPACE).perform()
            seen, still = self.js("return [focusSeen, document.getElementById('Button1')"
                                  ".classList.contains('leaving')]")
            if still:
                break
        self.assertTrue(still, "checked too late: the button had left the tree")
        # Where Tab and Shift+Tab took it: all before the last script's focus.
        walked = seen[:len(seen) - seen[::-1].index("|")]
        self.assertNotIn("Button1", walked, seen)
        self.assertIsNone(self.notice())
        self.assertEqual(self.values(), values)
        self.settle(gone=True)
        self.assertFalse(self.shown("Button1"))

    def test_held_return_and_space_act_once(self):
        self.open()
        self.el("Button1").click()
        # Held on "Valider": one notice, which the repeats do not close.
        self.browser.press(Keys.TAB)
        while self.focused() != "Button2":
            self.browser.press(Keys.TAB)
        self.browser.hold(Keys.ENTER)
        self.assertEqual(self.notice(), WRONG)
        # Held on the notice's OK: it closes and nothing else is pressed.
        self.browser.hold(Keys.ENTER)
        self.assertIsNone(self.notice())
        self.assertEqual(self.el("Button2").text, french.NEXT)
        self.assertEqual(self.focused(), "Button2")
        # Held on "Suivant": one new problem, its box focused and still empty.
        self.browser.hold(Keys.SPACE)
        self.assertIsNone(self.notice())
        self.assertEqual(self.el("Button2").text, french.VALIDATE)
        box = self.hidden_box()
        self.assertEqual(self.focused(), box)
        self.assertEqual(self.el(box).get_attribute("value"), "")
        # Held Space on the notice's OK: it closes and "Suivant" stays.
        self.el("Button2").click()
        self.assertEqual(self.notice(), WRONG)
        self.browser.hold(Keys.SPACE)
        self.assertIsNone(self.notice())
        self.assertEqual(self.el("Button2").text, french.NEXT)


class Notices(Page):
    def test_nothing_reaches_the_drill_while_a_notice_is_open(self):
        self.open()
        self.el("appear").click()
        self.el("Button1").click()
        box = self.hidden_box()
        values = self.values()
        expected = self.answer()
        self.el("Button2").click()
        self.assertEqual(self.notice(), WRONG)
        # Script clicks on everything behind the notice: none may act.
        for name in ["Button1", "Button2", "Button3", "Button4", "Button14"]:
            self.js("arguments[0].click()", self.el(name))
        self.js("arguments[0].querySelector('input').click()", self.el("appear"))
        self.assertEqual(self.notice(), WRONG)
        self.assertTrue(self.shown("pavenum"))
        with self.assertRaises(WebDriverException):
            self.el("Button3").click()
        self.close_notice()
        self.assertEqual(self.el("Button2").text, french.NEXT)
        self.assertEqual(self.values()[BOXES.index(box)], expected)
        self.assertEqual([v for b, v in zip(BOXES, self.values()) if b != box],
                         [v for b, v in zip(BOXES, values) if b != box])
        self.assertTrue(self.shown("Button2"))
        self.assertGreater(len(self.d.find_elements(By.ID, "Button1")), 0)

    def clicked_behind(self, text):
        """Clicks and taps everything behind the open notice: it stays, its
        button keeps the focus throughout, and nothing reaches the drill."""
        values = self.values()
        points = self.js(self.BEHIND)
        self.assertGreaterEqual(len(points), 12, sorted(points))
        self.js("var ok = document.getElementById('notice-ok'); window.focusLost = [];"
                "ok.addEventListener('blur', function () { focusLost.push(1); })")
        pointers = [interaction.POINTER_MOUSE]
        if ENGINE == "chromium":
            pointers.append(interaction.POINTER_TOUCH)
        for pointer in pointers:
            self.press_at(points.values(), pointer)
        time.sleep(0.05)
        self.assertEqual(self.js("return [document.activeElement.id, focusLost.length]"),
                         ["notice-ok", 0])
        self.assertEqual(self.notice(), text)
        self.assertEqual(self.values(), values)

    def test_the_notice_keeps_the_keys_whatever_is_pressed_behind_it(self):
        # Each kind of notice closed by each key, clicked and tapped behind
        # first: it closes once, and the focus goes where it goes untouched.
        self.open()
        self.el("appear").click()
        for series, closing in enumerate(KEY_CLOSINGS):
            self.click("Button1")
            for question in range(10):
                right = question % 2 == 0
                if right:
                    self.type_in(self.answer())
                self.click("Button2")
                text = RIGHT if right else WRONG
                if series > 0 or question >= 2 * len(KEY_CLOSINGS):
                    self.expect_notice(text, "return")
                else:
                    with self.subTest(notice=text, closing=KEY_CLOSINGS[question // 2]):
                        self.clicked_behind(text)
                        self.close_notice(KEY_CLOSINGS[question // 2])
                        self.assertIsNone(self.notice())
                        if right:
                            box = self.hidden_box()
                            self.assertEqual(self.focused(), box)
                            self.assertEqual(self.el(box).get_attribute("value"), "")
                        else:
                            self.assertEqual(self.focused(), "Button2")
                            self.assertEqual(self.el("Button2").text, "Suivant")
                if not right and question < 9:
                    self.click("Button2")
            score = "Votre score est 5 sur 10."
            with self.subTest(notice=score, closing=closing):
                self.assertTrue(self.notice().startswith(score))
                self.clicked_behind(self.notice())
                self.close_notice(closing)
                self.assertIsNone(self.notice())
                self.assertEqual(self.focused(), "drill")
                self.assertTrue(self.shown("Button1"))
                self.assertFalse(self.shown("Button2"))

    def test_a_notice_closed_at_once_after_another_leaves_the_focus_on_the_exercise(self):
        # The score closed while "Bravo !" is still leaving the page: the focus
        # must not go back to the leaving notice's button, and be lost with it.
        self.open()
        self.el("Button1").click()
        for _ in range(9):
            self.type_in(self.answer())
            self.el("Button2").click()
            self.expect_notice(RIGHT)
        self.type_in(self.answer())
        self.el("Button2").click()
        self.assertEqual(self.notice(), RIGHT)
        self.js("""
            var seen = new MutationObserver(function () {
                var ok = document.getElementById('notice-ok');
                var text = document.getElementById('notice-text');
                if (ok && text && text.textContent !== arguments[0]) {
                    seen.disconnect();
                    ok.click();
                }
            });
            seen.observe(document.body, {childList: true, subtree: true});""", RIGHT)
        self.close_notice("return")
        for _ in range(40):
            if not self.js("return !!document.querySelector('dialog')"):
                break
            time.sleep(0.05)
        self.assertIsNone(self.notice())
        self.assertEqual(self.focused(), "drill")

    def test_centred_modal_titled_by_the_file_name(self):
        cases = [("tolverane.html", "tolverane"),
                 ("Fractions DU Jour.v2.html", "Fractions du jour"),
                 ("ÉLÈVE.html", "Élève")]
        for name, title in cases:
            shutil.copy(PAGE, os.path.join(self.place, name))
            self.open(name)
            self.el("Button1").click()
            self.el("Button2").click()
            dialog = self.d.find_element(By.ID, "notice")
            self.assertEqual(dialog.find_element(By.TAG_NAME, "h1").text, title)
            # Modal: everything else out of reach, for the pupil and for tools.
            self.assertTrue(self.js("return document.getElementById('board').inert"))
            self.assertEqual(dialog.get_attribute("aria-modal"), "true")
            left, top, width, height = self.js(
                "var r = arguments[0].getBoundingClientRect();"
                "return [r.left, r.top, r.width, r.height]", dialog)
            self.assertAlmostEqual(left + width / 2, 512, delta=1)
            self.assertAlmostEqual(top + height / 2, 300, delta=1)
            self.close_notice()


class Links(Page):
    """What a link carries in the page's address: a level and a series code,
    the same problems as the one expected list, in every engine and from each
    source; and the one line shown for an address not understood, with the
    rest played."""

    def test_each_level_and_code_plays_the_expected_series(self):
        # From file:// every pair, over http one.
        table = levels.expected_series()
        for level, code, expected in table if SOURCE == "file" else table[1:2]:
            with self.subTest(level=level, code=code):
                self.open(query=f"?niveau={level}&serie={code}")
                self.assertIsNone(self.note())
                self.assertEqual(self.first_problems(french.SERIES_LENGTH), expected)
                self.assertEqual(self.notice(), f"{french.score(10)}\n{french.SERIES} {code}")
                # The code on a line of its own.
                self.assertTrue(self.js("""
                    var text = document.getElementById('notice-text').firstChild;
                    function top(at) {
                        var range = document.createRange();
                        range.setStart(text, at);
                        range.setEnd(text, at + 1);
                        // WebKit adds the end of the line before a letter that
                        // starts one.
                        var rects = range.getClientRects();
                        return rects[rects.length - 1].top;
                    }
                    return top(text.data.indexOf('S')) > top(0) + 5;"""))
                self.close_notice()

    def test_an_address_not_understood_plays_the_rest_with_one_line(self):
        # A local web server refuses an address of 100 KB before any page.
        long = LONG if SOURCE == "file" else []
        for query, (level, code) in NOT_UNDERSTOOD + UNDERSTOOD + long:
            with self.subTest(query=query[:80]):
                self.open(query=query)
                note = self.note()
                if (query, (level, code)) in UNDERSTOOD:
                    self.assertIsNone(note)
                else:
                    self.assertEqual(note, french.LINK_NOT_UNDERSTOOD)
                    self.assertTrue(self.d.find_element(By.ID, "link-note").is_displayed())
                    # Above the board, which still fits in the viewport below it.
                    line, board = self.rect("link-note"), self.rect("board")
                    self.assertLessEqual(line[1] + line[3], board[1] + 0.5)
                    self.assertLessEqual(board[1] + board[3],
                                         self.js("return innerHeight") + 0.5)
                self.assertEqual(self.js("return document.querySelectorAll("
                                         "'#injected, body img, body b, body i').length"), 0)
                [problem] = self.first_problems(1)
                if code:
                    [expected] = [p for lv, c, p in levels.expected_series()
                                  if (lv, c) == (level, code)]
                    self.assertEqual(problem, expected[0])
                else:
                    self.assertEqual(levels.breaks(level, *levels.read(problem)), [], problem)


BOX_NAMES = french.BOX_NAMES
KEY_DESCRIPTIONS = french.KEY_DESCRIPTIONS
BUTTONS = {"Button1": (french.START, french.START_DESCRIPTION),
           "Button3": (french.QUIT, french.QUIT_DESCRIPTION)}
equality = french.equality


class Tools(Page):
    """What assistive tools get: the browser's own tree in each state of the
    drill, and no more power over the board than the pupil has."""
    accessible = True

    def node(self, role, name, description="", **states):
        return dict({"role": role, "name": name, "description": description, "value": "",
                     "focused": False, "editable": False, "checked": False, "modal": False},
                    **states)

    def board(self, focused, question=0, empty=None, corrected=None, keypad=False):
        """The tree expected with no notice open."""
        values = self.values()
        want = {"Label1": self.node("image", french.BAR_NAME),
                "Label2": self.node("image", french.BAR_NAME),
                "Label3": self.node("image", french.EQUALS_NAME),
                "Button3": self.node("button", *BUTTONS["Button3"]),
                "appear": self.node("check box", french.KEYPAD_SWITCH,
                                    french.KEYPAD_SWITCH_DESCRIPTION, checked=keypad)}
        for i, box in enumerate(BOXES):
            description = ""
            if i == empty:
                spoken = values[:i] + [""] + values[i + 1:]
                description = french.problem(question, spoken, i)
            elif i == corrected:
                description = french.CORRECTED
            want[box] = self.node("box", BOX_NAMES[i], description, value=values[i],
                                  editable=i == empty)
        if question == 0:
            want["Button1"] = self.node("button", *BUTTONS["Button1"])
        elif corrected is not None:
            want["Button2"] = self.node(
                "button", french.NEXT, french.correction(values[corrected], values))
        else:
            want["Button2"] = self.node("button", french.VALIDATE, french.VALIDATE_DESCRIPTION)
        if keypad:
            want["pavenum"] = self.node("group", french.KEYPAD_NAME)
            for key, description in zip(KEYS, KEY_DESCRIPTIONS):
                caption = french.CLEAR if key == "Button14" else str(KEYS.index(key))
                want[key] = self.node("button", caption, description)
        if focused:
            want[focused]["focused"] = True
        return want

    def assertTree(self, want):
        self.settle(gone=True)
        got = tree.read(self.browser)
        got = {k: v for k, v in got.items() if k in want or k in self.CONTROLS}
        self.assertEqual(sorted(got), sorted(want))
        for name in want:
            self.assertEqual(got[name], want[name], name)

    CONTROLS = (["Label1", "Label2", "Label3", "Button1", "Button2", "Button3", "appear",
                 "pavenum", "notice", "notice-ok"] + BOXES + KEYS)

    def assertNotice(self, text):
        # WebKit keeps the board out of the tree while a notice is open but does
        # not call the notice modal.
        self.assertTree({"notice": self.node("dialog", "tolverane", text,
                                             modal=ENGINE == "chromium"),
                         "notice-ok": self.node("button", french.OK, focused=True)})

    def test_every_state_of_a_series(self):
        self.open()
        self.assertTree(self.board("Button1"))
        self.el("appear").click()
        self.assertTree(self.board("appear", keypad=True))
        self.el("appear").click()
        self.el("Button1").click()
        for question in range(1, 11):
            box = self.hidden_box()
            empty = BOXES.index(box)
            self.assertTree(self.board(box, question, empty))
            right = question % 3 == 2
            if right:
                self.type_in(self.answer())
            self.el("Button2").click()
            self.assertNotice(RIGHT if right else WRONG)
            self.close_notice()
            if right or question == 10:
                continue
            self.assertTree(self.board("Button2", question, corrected=empty))
            self.el("Button2").click()
        # The last answer was wrong: its correction is told with the score.
        correction = french.correction(self.values()[empty], self.values())
        self.assertNotice(f"{french.score(3)} {correction}")
        self.close_notice()
        want = self.board(None, 10, corrected=empty)  # the exercise has the focus
        want["Button1"] = self.node("button", *BUTTONS["Button1"])
        del want["Button2"]
        self.assertTree(want)

    def test_the_series_code_told_after_the_score(self):
        # The code follows the score's full stop, never run into it: Chromium
        # tells the line break as a space, WebKit as it is.
        self.open(query="?niveau=cm1&serie=K7QD")
        self.el("Button1").click()
        for _ in range(french.SERIES_LENGTH):
            self.hidden_box()
            self.type_in(self.answer())
            self.el("Button2").click()
            self.close_notice()
        between = "\n" if ENGINE == "webkit" else " "
        # Then the code for the teacher shown beneath, with the result in words.
        self.assertNotice(f"{french.score(10)}{between}{french.SERIES} K7QD"
                          " Un code pour ton enseignant est affiché : 10 sur 10, aucune erreur.")

    def test_the_keypad_while_answering(self):
        self.open()
        self.el("appear").click()
        self.el("Button1").click()
        box = self.hidden_box()
        self.assertTree(self.board(box, 1, BOXES.index(box), keypad=True))

    def test_script_clicks_act_on_nothing(self):
        self.open()
        for name in ["Button1", "Button3", "appear"]:
            self.js("arguments[0].click()", self.el(name))
        self.js("arguments[0].querySelector('input').click()", self.el("appear"))
        self.assertTrue(self.shown("Button1"))
        self.assertFalse(self.shown("pavenum"))
        self.el("appear").click()
        self.el("Button1").click()
        box = self.hidden_box()
        for name in ["Button2", "Button4", "Button14", "Button3"]:
            self.js("arguments[0].dispatchEvent(new MouseEvent('click', {bubbles: true}))",
                    self.el(name))
        self.assertIsNone(self.notice())
        self.assertEqual(self.el(box).get_attribute("value"), "")
        self.assertEqual(self.el("Button2").text, french.VALIDATE)
        self.assertTrue(self.shown("pavenum"))

    @unittest.skipUnless(ENGINE == "webkit", "Chromium's tree is read, not acted on, here")
    def test_through_the_tree_as_through_the_keyboard(self):
        self.open()
        self.el("Button1").click()
        box = self.hidden_box()
        nodes = self.atspi_nodes()
        # A read-only box offers no way to write, or refuses the text.
        for name in BOXES:
            if name == box:
                continue
            before = self.el(name).get_attribute("value")
            with contextlib.suppress(NotImplementedError):
                nodes[name].queryEditableText().setTextContents("7")
            time.sleep(0.1)
            self.assertEqual(self.el(name).get_attribute("value"), before, name)
        # A press through the tree is the pupil's own.
        action = nodes["Button2"].queryAction()
        action.doAction(0)
        time.sleep(0.3)
        self.assertIn(self.notice(), (RIGHT, WRONG))

    def atspi_nodes(self):
        import pyatspi
        found = {}
        for node in pyatspi.findAllDescendants(self.browser.atspi_document(),
                                               lambda n: n is not None):
            for attribute in node.getAttributes():
                if attribute.startswith("id:"):
                    found.setdefault(attribute[3:], node)
        return found


class Quit(Page):
    def test_quitter_in_a_tab_with_history_leaves_a_line_and_a_way_back(self):
        # Arrived by a link in the same tab, as from the digital workspace:
        # no engine lets the page close that tab.
        with open(os.path.join(self.place, "lien.html"), "w") as link:
            link.write('<!doctype html><title>ENT</title><a id="link" href="tolverane.html">'
                       'exercice</a>')
        self.browser.set_viewport(1024, 600)
        self.d.get(self.url("lien.html"))
        self.d.find_element(By.ID, "link").click()
        for _ in range(100):
            if self.js("return document.documentElement.dataset.ready === 'true'"):
                break
            time.sleep(0.05)
        self.assertGreater(self.js("return history.length"), 1)
        windows = self.d.window_handles
        self.el("Button1").click()
        self.el("Button3").click()
        for _ in range(100):
            if self.js("return document.getElementById('restart') !== null"):
                break
            time.sleep(0.05)
        self.assertEqual(self.d.window_handles, windows)
        # One line, never a blank page: nothing of the board can be pressed.
        self.assertEqual(self.js("return document.body.innerText.trim()"),
                         f"{french.CLOSED} {french.RESTART}")
        self.assertEqual([e.get_attribute("id") for e in
                          self.d.find_elements(By.CSS_SELECTOR, "button, input")], ["restart"])
        self.assertEqual(self.js("return document.activeElement.id"), "restart")
        self.assertEqual(self.js("var d = document.activeElement.getAttribute('aria-describedby');"
                                 "return document.getElementById(d).textContent"), french.CLOSED)
        self.assertEqual(self.d.title, french.TITLE)
        shots = os.environ.get("TOLVERANE_SHOTS")
        if shots:
            self.d.save_screenshot(os.path.join(shots, f"quit-{ENGINE}-{SOURCE}.png"))
        # Its button starts the exercise afresh.
        self.d.find_element(By.ID, "restart").click()
        for _ in range(100):
            if self.js("return document.documentElement.dataset.ready === 'true'"
                       " && document.getElementById('Button1') !== null"):
                break
            time.sleep(0.05)
        self.assertTrue(self.shown("Button1"))
        self.el("Button1").click()
        self.assertTrue(self.shown("Button2"))

    def test_quitter_closes_a_tab_a_script_opened(self):
        self.open()
        first = self.d.current_window_handle
        # Opened by a click, so that no engine blocks it as a pop-up.
        self.js("var b = document.createElement('button'), url = arguments[0]; b.id = 'opener';"
                "b.onclick = function () { window.open(url, '_blank'); };"
                "document.body.append(b)", self.url())
        self.el("opener").click()
        for _ in range(40):
            if len(self.d.window_handles) > 1:
                break
            time.sleep(0.05)
        other = [h for h in self.d.window_handles if h != first]
        self.assertEqual(len(other), 1)
        self.d.switch_to.window(other[0])
        for _ in range(100):
            if self.js("return document.documentElement.dataset.ready === 'true'"):
                break
            time.sleep(0.05)
        self.el("Button3").click()
        for _ in range(40):
            if len(self.d.window_handles) == 1:
                break
            time.sleep(0.05)
        self.assertEqual(self.d.window_handles, [first])
        self.d.switch_to.window(first)


class Viewports(Page):
    SIZES = [(600, 960), (1920, 1080), (1024, 768), (800, 1280)]

    def test_scaled_to_fit_in_proportion_with_keys_large_enough_to_touch(self):
        shots = os.environ.get("TOLVERANE_SHOTS")
        for width, height in self.SIZES:
            with self.subTest(viewport=f"{width}x{height}"):
                self.open(width=width, height=height)
                self.el("appear").click()
                self.el("Button1").click()
                board = self.js("var r = document.getElementById('board')"
                                ".getBoundingClientRect(); return [r.left, r.top, r.width,"
                                " r.height]")
                scale = min(width / 536, height / 267)
                self.assertAlmostEqual(board[2], 536 * scale, delta=1)
                self.assertAlmostEqual(board[3], 267 * scale, delta=1)
                self.assertGreaterEqual(board[0], -0.5)
                self.assertGreaterEqual(board[1], -0.5)
                self.assertLessEqual(board[0] + board[2], width + 0.5)
                self.assertLessEqual(board[1] + board[3], height + 0.5)
                # Places scale with the board.
                edit = self.rect("Edit4")
                self.assertAlmostEqual(edit[0] - board[0], 248 * scale, delta=1)
                self.assertAlmostEqual(edit[2], 57 * scale, delta=1)
                for name in KEYS + ["Button2", "Button3"]:
                    size = self.rect(name)[2:]
                    self.assertGreaterEqual(min(size), 24, name)
                    self.assertEqual(self.js("return getComputedStyle(arguments[0]).touchAction",
                                             self.el(name)), "manipulation")
                if shots:
                    self.d.save_screenshot(os.path.join(
                        shots, f"{ENGINE}-{SOURCE}-{width}x{height}.png"))
                self.el("Button2").click()
                ok = self.d.find_element(By.ID, "notice-ok")
                self.assertGreaterEqual(min(self.rect_of(ok)[2:]), 24)
                if shots:
                    self.d.save_screenshot(os.path.join(
                        shots, f"{ENGINE}-{SOURCE}-{width}x{height}-notice.png"))
                self.close_notice()

    def test_the_box_being_filled_stays_in_view_when_the_viewport_shrinks(self):
        # A tablet's keyboard coming up leaves the page the top of the screen.
        self.open(width=1024, height=768)
        self.el("Button1").click()
        box = self.hidden_box()
        for height in (420, 300):
            self.browser.set_viewport(1024, height)
            time.sleep(0.2)
            left, top, width, tall = self.rect(box)
            self.assertGreaterEqual(top, 0)
            self.assertLessEqual(top + tall, height + 0.5)
            self.assertEqual(self.focused(), box)

    def rect_of(self, element):
        return self.js("var r = arguments[0].getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", element)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
