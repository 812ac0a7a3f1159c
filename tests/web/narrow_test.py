"""The board's narrow arrangement played as on a phone, through WebDriver: at
every phone viewport, upright and turned, a whole series on the keypad and
typed, right and wrong, with the phone's keyboard coming up while a box is
typed in and the phone turned while a notice is open; at each step the size of
every target and text on screen, and nothing sideways, cut or overlapping; the
tab order the wide board's. Then
text enlarged to 200 % (a minimum font size of 20 pixels) at desktop sizes,
where the narrow arrangement must take over from the wide board.

In Chromium the phone is emulated with touch, and every press is a tap.

Usage: narrow_test.py chromium|webkit [unittest arguments]
The page is taken from $TOLVERANE_PAGE."""

import os
import shutil
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import french  # noqa: E402
from french import RIGHT, WRONG  # noqa: E402

ENGINE = sys.argv[1]
PAGE = os.environ["TOLVERANE_PAGE"]
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "narrow_measure.js"),
          encoding="utf-8") as f:
    MEASURE = f.read()

BOXES = ["Edit1", "Edit2", "Edit3", "Edit4"]
KEYS = ["Button13", "Button4", "Button5", "Button6", "Button7", "Button8", "Button9",
        "Button10", "Button11", "Button12", "Button14"]
# WebKitGTK's window is no narrower than 447 pixels inside: there the page is
# played in a frame of the phone's size, its viewport as on the phone.
FRAMED = ENGINE == "webkit"
PHONE = ('<!doctype html><meta charset="utf-8"><body style="margin: 0">'
         '<iframe id="phone" name="phone"'
         ' style="border: 0; display: block"></iframe>')
# Phones upright and turned, the smallest first.
VIEWPORTS = [(320, 480), (320, 568), (360, 640), (390, 844), (412, 915), (568, 320),
             (640, 360), (844, 390)]
# What the page shows at each step, noted for the closing figures.
SEEN = {}


class Narrow(unittest.TestCase):
    min_font = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tolverane narrow ")
        cls.path = os.path.join(cls.folder, "tolverane.html")
        shutil.copy(PAGE, cls.path)
        with open(os.path.join(cls.folder, "phone.html"), "w", encoding="utf-8") as f:
            f.write(PHONE)
        cls.browser = browser.Browser(ENGINE, min_font=cls.min_font)
        cls.d = cls.browser.driver
        cls.phone = False
        if FRAMED:
            cls.browser.set_viewport(1000, 1000)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.folder)

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def view(self, width, height, phone=True):
        """The viewport of a phone held this way (Chromium: a phone emulated,
        with touch), or of a desktop window."""
        if ENGINE == "chromium":
            upright = height >= width
            self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone,
                "screenOrientation": {"type": "portraitPrimary" if upright else
                                      "landscapePrimary", "angle": 0 if upright else 90}})
            self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                   {"enabled": phone, "maxTouchPoints": 5})
            self.phone = phone
        elif FRAMED:
            self.d.switch_to.default_content()
            self.js("var f = document.getElementById('phone');"
                    "f.style.width = arguments[0] + 'px'; f.style.height = arguments[1] + 'px'",
                    width, height)
            self.d.switch_to.frame("phone")
        else:
            self.browser.set_viewport(width, height)
        time.sleep(0.15)

    def open(self, width, height, phone=True):
        if FRAMED:
            self.d.switch_to.default_content()
            self.d.get(browser.file_url(os.path.join(self.folder, "phone.html")))
        self.view(width, height, phone)
        if FRAMED:
            self.d.switch_to.default_content()
            self.js("document.getElementById('phone').src = 'tolverane.html'")
            self.d.switch_to.frame("phone")
        else:
            self.d.get(browser.file_url(self.path))
        for _ in range(100):
            if self.js("return document.documentElement.dataset.ready === 'true'"):
                return
            time.sleep(0.05)
        self.fail("the page did not become ready")

    def settle(self):
        for _ in range(100):
            if not self.js("return " + browser.BUSY):
                return
            time.sleep(0.025)
        self.fail("the page stayed busy")

    def state(self):
        self.settle()
        return self.js("""
            var boxes = arguments[0].map(function (n) { return document.getElementById(n); });
            var a = document.activeElement;
            var notice = document.getElementById('notice');
            return {
              values: boxes.map(function (b) { return b.value; }),
              colours: boxes.map(function (b) { return getComputedStyle(b).backgroundColor; }),
              editable: boxes.filter(function (b) { return !b.readOnly; }).map(function (b) {
                return b.id; }),
              focused: a && a !== document.body ? (a.id || a.closest('[id]').id) : null,
              notice: notice ? notice.querySelector('p').textContent : null,
              keypad: !document.getElementById('pavenum').hidden,
              checked: document.querySelector('#appear input').checked,
              validate: document.getElementById('Button2').textContent,
              columns: getComputedStyle(document.getElementById('board'))
                  .gridTemplateColumns.split(' ').length,
            };""", BOXES)

    def measure(self, where):
        """The page as it stands: narrow, and every target, text and number at
        least what a phone needs, nothing sideways, cut or overlapping."""
        self.settle()
        seen = self.js(MEASURE)
        self.assertTrue(seen["narrow"], where)
        self.assertEqual(seen["faults"], [], where)
        least = SEEN.setdefault(self.viewport_name, {"target": 1e9, "text": 1e9, "number": 1e9})
        for what in least:
            if seen[what] is not None:
                least[what] = min(least[what], seen[what])

    def tap(self, name):
        """A tap (Chromium) or click on the control, brought into view first as
        a pupil scrolls to it."""
        x, y = self.js("var e = document.getElementById(arguments[0]);"
                       "e.scrollIntoView({block: 'nearest'});"
                       "var r = e.getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2]", name)
        if self.phone:
            for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
                self.d.execute_cdp_cmd("Input.dispatchTouchEvent",
                                       {"type": kind, "touchPoints": points})
        else:
            builder = ActionBuilder(self.d, mouse=PointerInput(interaction.POINTER_MOUSE,
                                                               "mouse"), duration=0)
            builder.pointer_action.move_to_location(round(x), round(y))
            builder.pointer_action.pointer_down().pointer_up()
            builder.perform()
        time.sleep(0.05)

    def answer(self, values):
        return browser.missing_number(values)

    def close_notice(self, text):
        now = self.state()
        self.assertEqual(now["notice"], text)
        self.assertEqual(now["focused"], "notice-ok")
        self.tap("notice-ok")
        # Another notice may follow at once (the score after the last answer).
        for _ in range(40):
            if self.js("var n = document.activeElement.closest('#notice');"
                       "return !n || n.querySelector('p').textContent !== arguments[0]", text):
                return
            time.sleep(0.05)
        self.fail("the notice stayed open")

    def keyboard_up(self, width, height, box):
        """The phone's keyboard takes the lower part of the screen: the box
        being filled and "Valider" stay in view, the arrangement stays."""
        columns = self.state()["columns"]
        shown = int(height * (0.55 if height > width else 0.5))
        self.view(width, shown)
        time.sleep(0.2)
        seen = self.js("""
            var view = window.visualViewport;
            return arguments[0].map(function (n) {
              var r = document.getElementById(n).getBoundingClientRect();
              return [r.top - view.offsetTop, r.bottom - view.offsetTop, view.height];
            });""", [box, "Button2"])
        for name, (top, bottom, visible) in zip([box, "Button2"], seen):
            self.assertGreaterEqual(top, -0.5, f"{name} above the keyboard's view")
            self.assertLessEqual(bottom, visible + 0.5, f"{name} under the keyboard")
        now = self.state()
        self.assertEqual(now["focused"], box)
        self.assertEqual(now["columns"], columns)
        self.view(width, height)


class Phones(Narrow):
    def test_a_whole_series_at_every_viewport_turned_mid_series(self):
        for width, height in VIEWPORTS:
            with self.subTest(viewport=f"{width}x{height}"):
                self.play_series(width, height)

    def play_series(self, width, height):
        self.viewport_name = f"{width}x{height}"
        self.open(width, height)
        # The keypad shown from the start, and its check box honest about it.
        now = self.state()
        self.assertTrue(now["keypad"])
        self.assertTrue(now["checked"])
        # A frame has no focus to give until the pupil touches it.
        if not FRAMED:
            self.assertEqual(now["focused"], "Button1")
        self.measure("idle")
        self.tap("Button1")
        wrong = (1, 4, 8)
        right_count = 0
        for question in range(10):
            now = self.state()
            self.assertEqual(len(now["editable"]), 1, now)
            box = now["editable"][0]
            expected = self.answer(now["values"])
            on_keypad = now["keypad"]
            if question == 3:
                # Hidden and shown again by the pupil, whatever the arrangement.
                self.tap("appear")
                self.assertFalse(self.state()["keypad"])
                on_keypad = False
            if question == 6:
                self.tap("appear")
                on_keypad = True
            if on_keypad:
                if question not in wrong:
                    for digit in expected:
                        self.tap(KEYS[int(digit)])
            else:
                self.tap(box)
                if question not in wrong:
                    self.d.find_element(By.ID, box).send_keys(expected)
                self.keyboard_up(*self.size(), box)
            if question == 0:
                self.measure("answering")
            self.tap("Button2")
            right = question not in wrong
            right_count += right
            now = self.state()
            self.assertEqual(now["notice"], RIGHT if right else WRONG)
            if question == 4:
                self.turn_with_the_notice_open(now)
            self.measure("notice")
            self.close_notice(RIGHT if right else WRONG)
            if not right and question < 9:
                now = self.state()
                self.assertEqual(now["validate"], french.NEXT)
                self.assertEqual(now["focused"], "Button2")
                self.assertEqual(now["values"][BOXES.index(box)], expected)
                self.assertEqual(now["colours"][BOXES.index(box)], "rgb(255, 0, 0)")
                self.measure("corrected")
                self.tap("Button2")
        self.close_notice(french.score(right_count))
        now = self.state()
        self.assertEqual(now["focused"], "drill")
        self.measure("series over")

    def test_the_tab_order_is_the_wide_boards(self):
        self.viewport_name = "tab order"

        def walk():
            order = [self.state()["focused"]]
            for _ in range(25):
                ActionChains(self.d).send_keys(Keys.TAB).perform()
                focused = self.state()["focused"]
                if focused == order[0]:
                    break
                order.append(focused)
            # Round from "Valider": the series starts at a box drawn by chance.
            start = order.index("Button2")
            return order[start:] + order[:start]

        self.open(1024, 600, phone=False)
        self.tap("appear")
        self.tap("Button1")
        wide = walk()
        for width, height in ((360, 640), (844, 390)):
            self.open(width, height)
            self.tap("Button1")
            self.assertEqual(walk(), wide, f"{width}x{height}")

    def size(self):
        return self.js("return [document.documentElement.clientWidth,"
                       " document.documentElement.clientHeight]")

    def turn_with_the_notice_open(self, before):
        """Turned with a notice open: nothing the pupil sees, nor the focus, nor
        the keypad's state, is lost; the board stands in the other grid."""
        width, height = self.size()
        self.view(height, width)
        time.sleep(0.3)
        after = self.state()
        self.assertNotEqual(after["columns"], before["columns"])
        for key in ("values", "colours", "focused", "notice", "keypad", "checked", "validate"):
            self.assertEqual(after[key], before[key], key)
        self.viewport_name = f"{height}x{width}"


@unittest.skipIf(ENGINE == "webkit", "MiniBrowser offers no minimum font size")
class LargeText(Narrow):
    """Text enlarged on its own to 200 %: the browser's minimum font size of
    20 pixels, the wide board's 11."""
    min_font = 20

    def test_the_narrow_arrangement_takes_over_at_desktop_sizes(self):
        for width, height in ((1024, 768), (1920, 1080)):
            with self.subTest(viewport=f"{width}x{height}"):
                self.viewport_name = f"{width}x{height} text 200 %"
                self.open(width, height, phone=False)
                now = self.state()
                # Not a phone: the keypad waits for its check box.
                self.assertFalse(now["keypad"])
                self.measure("idle")
                self.tap("appear")
                self.measure("keypad shown")
                self.tap("Button1")
                now = self.state()
                for digit in self.answer(now["values"]):
                    self.tap(KEYS[int(digit)])
                self.tap("Button2")
                self.measure("notice")
                self.close_notice(RIGHT)
                # The next problem left empty: judged wrong, corrected in red.
                box = self.state()["editable"][0]
                self.tap("Button2")
                self.measure("notice")
                self.close_notice(WRONG)
                self.measure("corrected")
                self.assertEqual(self.state()["colours"][BOXES.index(box)], "rgb(255, 0, 0)")


def tearDownModule():
    for viewport, least in SEEN.items():
        print(f"{ENGINE} {viewport}: smallest target {least['target']:.1f} px, "
              f"text {least['text']:.1f} px, box number {least['number']:.1f} px")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
