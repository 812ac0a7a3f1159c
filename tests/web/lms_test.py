"""The package's page played inside a learning platform, through WebDriver, in
Chromium or WebKit: a real SCORM 1.2 runtime (scorm-again) in a parent page on
127.0.0.1, framed as Moodle does, two frames up, or in the opener, or absent,
refusing or throwing (tests/web/lms/scenarios.json). The driver plays series
with known wrong answers as a pupil would and leaves as the scenario says; the
platform's side judges what it saw (tests/web/lms/site/checks.js). Each level's
package is launched as Moodle launches it, from its manifest, and plays
problems of its level; and a level and code in the page's address play the
expected list.

Usage: lms_test.py chromium|webkit [unittest arguments], with $TOLVERANE_PACKAGE
the built package (each level's beside it) and $TOLVERANE_LMS_MODULES where
scorm-again is installed."""

import json
import os
import shutil
import sys
import tempfile
import time
import unittest
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile

from selenium.webdriver.common.by import By

import browser
import levels

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import french  # noqa: E402

ENGINE = sys.argv[1]
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lms")
with open(os.path.join(HERE, "scenarios.json")) as listed:
    SCENARIOS = json.load(listed)
# Where in a series the wrong answers go, the first so many of these.
WRONG_AT = [1, 4, 7, 9, 2, 5, 8, 0, 3, 6]


def site():
    """The platform's pages, the runtime and the unpacked package, in one folder."""
    folder = tempfile.mkdtemp(prefix="tolverane lms ")
    shutil.copytree(os.path.join(HERE, "site"), folder, dirs_exist_ok=True)
    os.mkdir(os.path.join(folder, "scorm-again"))
    shutil.copy(os.path.join(os.environ["TOLVERANE_LMS_MODULES"], "node_modules", "scorm-again",
                             "dist", "scorm12.min.js"), os.path.join(folder, "scorm-again"))
    with zipfile.ZipFile(os.environ["TOLVERANE_PACKAGE"]) as package:
        package.extractall(os.path.join(folder, "package"))
    for level in levels.LEVELS:
        with zipfile.ZipFile(level_package(level)) as package:
            package.extractall(os.path.join(folder, f"package-{level}"))
    return folder


def level_package(level):
    return os.path.join(os.path.dirname(os.environ["TOLVERANE_PACKAGE"]),
                        f"tolverane-scorm12-{level}.zip")


def launch(manifest):
    """The SCO's address as Moodle makes it from a manifest (mod/scorm's
    loadSCO.php): the resource's href, then the item's parameters, if any,
    after "?" or "&", a "?" of their own dropped."""
    cp = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
    root = ET.parse(manifest).getroot()
    [item] = root.iter(cp + "item")
    [resource] = [r for r in root.iter(cp + "resource")
                  if r.get("identifier") == item.get("identifierref")]
    href, parameters = resource.get("href"), item.get("parameters") or ""
    if not parameters:
        return href
    return href + ("&" if "?" in href else "?") + parameters.removeprefix("?")


class Lms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = site()
        cls.server = browser.web_server(cls.folder)
        cls.base = cls.server.__enter__()
        cls.browser = browser.Browser(ENGINE)
        cls.d = cls.browser.driver
        cls.d.get(cls.base + "recorder.html")
        cls.recorder = cls.d.current_window_handle

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.folder)

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def wait(self, what, script, *args, tries=200):
        for _ in range(tries):
            value = self.js("return " + script, *args)
            if value:
                return value
            time.sleep(0.025)
        self.fail(f"waited in vain for {what}")

    def new_window(self, before):
        for _ in range(200):
            opened = set(self.d.window_handles) - before
            if opened:
                return opened.pop()
            time.sleep(0.025)
        self.fail("no window opened")

    def enter_page(self):
        """Into the window or frame that holds the page, once it is playable."""
        self.d.switch_to.window(self.page_window)
        for _ in range(self.frames):
            self.wait("a frame", "document.getElementById('frame')")
            self.d.switch_to.frame(self.d.find_element(By.ID, "frame"))
        self.wait("a playable page", "document.documentElement.dataset.ready === 'true'")

    def on_recorder(self, script, *args):
        self.d.switch_to.window(self.recorder)
        try:
            return self.js("return " + script, *args)
        finally:
            if self.page_window in self.d.window_handles:
                self.enter_page()

    # -- the pupil's side

    def settle(self):
        self.wait("the page to settle", f"!({browser.BUSY})")

    def notice(self):
        self.settle()
        return self.js("var n = document.getElementById('notice');"
                       "return n ? n.querySelector('p').textContent : null")

    def close_notice(self):
        # A closed notice loses its id at once; another may open after it.
        self.js("document.getElementById('notice').dataset.closed = 'soon'")
        self.d.find_element(By.ID, "notice-ok").click()
        self.wait("the notice to close", "!document.querySelector('#notice[data-closed]')")
        self.settle()

    def play(self, wrong, code=None):
        """A whole series, wrong at the first `wrong` of WRONG_AT; ends on the
        score's notice, open. Returns its problems, "a/b=[c]/d"."""
        problems = []
        self.d.find_element(By.ID, "Button1").click()
        for question in range(french.SERIES_LENGTH):
            self.settle()
            boxes = self.js("return ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(function (n) {"
                            " var b = document.getElementById(n);"
                            " return [n, b.value, b.readOnly]; })")
            [box] = [name for name, _, read_only in boxes if not read_only]
            a, b, c, d = (int(v) if v else None for _, v, _ in boxes)
            answer = (b * c // d if a is None else a * d // c if b is None else
                      a * d // b if c is None else b * c // a)
            hidden = [n for n, _, _ in boxes].index(box)
            problems.append(levels.written([a, b, c, d][:hidden] + [answer] +
                                           [a, b, c, d][hidden + 1:], hidden))
            right = question not in WRONG_AT[:wrong]
            self.d.find_element(By.ID, box).send_keys(str(answer) if right else "0")
            self.d.find_element(By.ID, "Button2").click()
            self.assertEqual(self.notice(), french.RIGHT if right else french.WRONG)
            self.close_notice()
            if question == french.SERIES_LENGTH - 1:
                break
            if not right:
                self.d.find_element(By.ID, "Button2").click()
        score = french.score(french.SERIES_LENGTH - wrong)
        self.assertEqual(self.notice(), score + (f"\n{french.SERIES} {code}" if code else ""))
        return problems

    # -- the scenarios

    def test_scenarios(self):
        for scenario in SCENARIOS:
            with self.subTest(scenario["name"]):
                self.run_scenario(scenario)

    def test_each_level_package_plays_its_level(self):
        # Each package alone in a course, as a pupil meets it, from the clock.
        for level in levels.LEVELS:
            with self.subTest(level=level):
                self.run_scenario({"name": f"the {level} package plays its level",
                                   "api": "real", "frames": 1, "series": [1],
                                   "leave": "quit", "package": f"package-{level}",
                                   "level": level})

    def test_a_level_and_code_in_the_address_play_the_expected_series(self):
        level, code, expected = levels.expected_series()[1]
        self.run_scenario({"name": f"?niveau={level}&serie={code} plays the listed series",
                           "api": "real", "frames": 1, "series": [0], "leave": "quit",
                           "package": "package", "address": f"?niveau={level}&serie={code}",
                           "level": level, "code": code, "expected": expected})

    def wait_for_window_closed(self, window, what):
        for _ in range(200):
            if window not in self.d.window_handles:
                return
            time.sleep(0.025)
        self.fail(what)

    def play_session(self, scenario, series, leave):
        """The series of one session, then the way the pupil leaves it."""
        for number, wrong in enumerate(series, 1):
            problems = self.play(wrong, scenario.get("code"))
            if "expected" in scenario and number == 1:
                self.assertEqual(problems, scenario["expected"])
            if "level" in scenario:
                for problem in problems:
                    self.assertEqual(levels.breaks(scenario["level"], *levels.read(problem)), [])
            # Told while the score is still on the screen.
            for _ in range(200):
                if self.on_recorder("lmsReported(arguments[0], arguments[1])", scenario, number):
                    break
                time.sleep(0.025)
            else:
                self.fail(f"series {number} not reported while its score was shown")
            if leave == "close" and number == len(series):
                break
            self.close_notice()
            if scenario.get("aside") and number == 1:
                # The tab put aside in the back/forward cache, then shown again.
                self.js("['pagehide', 'pageshow'].forEach(function (type) {"
                        "  window.dispatchEvent(new PageTransitionEvent(type, {persisted: true}));"
                        "});")
        if leave == "quit":
            self.d.find_element(By.ID, "Button3").click()
            if self.frames == 0 or scenario.get("popup"):
                # A window a script opened closes itself; so does Moodle's
                # player, around the page's frame.
                self.wait_for_window_closed(self.page_window, "Quitter left the page's window open")
            else:
                # The course's tab stays, with one line where the page was.
                self.wait("the page to close", "document.getElementById('closed')")
                self.assertEqual(self.js("return document.body.innerText.trim()"),
                                 f"{french.CLOSED} {french.RESTART}")
                self.assertEqual(self.js("return document.body.children.length"), 1)
                shots = os.environ.get("TOLVERANE_SHOTS")
                if shots:
                    self.d.switch_to.window(self.platform)
                    self.d.save_screenshot(os.path.join(
                        shots, f"lms-quit-{ENGINE}-{len(os.listdir(shots))}.png"))
                    self.enter_page()
            self.assertIn(self.platform, self.d.window_handles)

    def run_scenario(self, scenario):
        self.d.switch_to.window(self.recorder)
        query = f"lms.html?api={scenario['api']}&frames={scenario['frames']}"
        if "package" in scenario:
            folder = scenario["package"]
            address = scenario.get("address") or launch(
                os.path.join(self.folder, folder, "imsmanifest.xml"))
            if "address" in scenario:
                address = "tolverane.html" + address
            query += "&launch=" + urllib.parse.quote(f"{folder}/{address}", safe="")
        if scenario.get("foreign"):
            # The same server under another name is another origin.
            query += "&foreign=" + self.base.replace("127.0.0.1", "localhost")
        if scenario.get("attempt"):
            query += "&attempt=" + scenario["attempt"]
        if scenario.get("popup"):
            query += "&popup=course"
        self.js("platformUrl = arguments[0]", self.base + query)
        before = set(self.d.window_handles)
        self.d.find_element(By.ID, "open").click()
        platform = self.new_window(before)
        self.d.switch_to.window(platform)
        self.platform = platform
        self.frames = scenario["frames"]
        self.page_window = platform
        if self.frames == 0 or scenario.get("popup"):
            self.wait("the platform", "document.readyState === 'complete'")
            before = set(self.d.window_handles)
            self.d.find_element(By.ID, "launch").click()
            self.page_window = self.new_window(before)
        self.enter_page()
        if scenario["api"] == "late":
            # The page started with no interface to find; it comes 3 s later.
            self.assertFalse(self.on_recorder("lmsApiReady"))
            for _ in range(400):
                if self.on_recorder("lmsApiReady"):
                    break
                time.sleep(0.025)
            else:
                self.fail("the late interface never came")
            self.assertEqual(self.on_recorder("lmsRecord.length"), 0)
        sessions = [scenario["series"]] + ([scenario["again"]] if "again" in scenario else [])
        for session, series in enumerate(sessions):
            if session:
                # "Recommencer" reloads the page in the platform's frame: the
                # same attempt, a second session. The closed page forgets it
                # was playable, so only the new one is waited for.
                self.js("delete document.documentElement.dataset.ready")
                self.d.find_element(By.ID, "restart").click()
                self.enter_page()
            self.play_session(scenario, series,
                              "quit" if session + 1 < len(sessions) else scenario["leave"])
        # Closing the tab once it has finished, or to finish.
        for window in (self.page_window, platform):
            if window in self.d.window_handles:
                self.d.switch_to.window(window)
                self.d.close()
        self.d.switch_to.window(self.recorder)
        # A slow machine may give the closed window's last calls a moment later.
        for _ in range(40):
            problems = self.js("return lmsVerdict(arguments[0])", scenario)
            if not problems:
                break
            time.sleep(0.05)
        summary = json.dumps(self.js("return lmsSummary()"), ensure_ascii=False)
        print(f"{ENGINE}: {scenario['name']}: {summary}", flush=True)
        if problems:
            self.fail("\n".join(problems) + "\nThe calls: " +
                      json.dumps(self.js("return lmsRecord"), indent=1))

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
