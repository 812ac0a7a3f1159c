"""The teacher's page reading a class's results in headless Chromium: a class
of 25 pupils' end-of-series codes shown in turn to Chromium's fake camera
(made by class_results.py), among them a pupil shown twice, two anonymous
10/10s, a pupil's second series, a code of another series and a QR code that
is not a result; the table, the per-problem lines and their named mistakes
against what the pupils played; readings told apart by series and token; the
results kept in the browser until erased, through a reload, in two tabs, never
over a damaged entry, exported as CSV and imported on a fresh profile, printed
alone, on a phone's width, through the accessibility tree and the keyboard; the
board's order carried to a second browser by its link; the camera's life with
a fake getUserMedia; and a camera refused, missing, or not offered at all.
Chromium only: the fake camera, DevTools' downloads and PDF are its own.

Usage: results_test.py [unittest arguments]; the page is $TOLVERANE_TEACHER."""

import atexit
import base64
import csv
import functools
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import browser
import class_results as school
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

TEACHER = os.environ["TOLVERANE_TEACHER"]
SERIES = f"?niveau={school.LEVEL}&serie={school.CODE}"
KEY = f"tolverane-resultats:{school.LEVEL}:{school.CODE}"
# Every line the page says about the codes read, kept by the test as it comes.
LISTEN = """window.said = [];
new MutationObserver(function (changes) {
  changes.forEach(function (change) {
    change.addedNodes.forEach(function (node) { window.said.push(node.textContent); });
  });
}).observe(document.getElementById('readings'), {childList: true});"""


_browsers = {}


def chromium(flags):
    """The suite's one Chromium with these switches, shared by the classes that
    need the same, quit when the suite ends."""
    if flags not in _browsers:
        _browsers[flags] = browser.Browser("chromium", flags=flags)
        atexit.register(_browsers[flags].quit)
    return _browsers[flags]


@functools.cache
def camera():
    """The fake camera's switches, showing the class's codes in turn."""
    folder = tempfile.mkdtemp(prefix="tolverane caméra ")
    atexit.register(shutil.rmtree, folder)
    return ("--use-fake-ui-for-media-stream", "--use-fake-device-for-media-stream",
            f"--use-file-for-fake-video-capture={school.video(folder, school.SHOWN)}")


class Page(unittest.TestCase):
    """What the suites share: the page opened, waited for, read."""

    @classmethod
    def flags(cls):
        return camera()

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="tolverane résultats ")
        cls.browser = chromium(cls.flags())
        cls.d = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def wait_until(self, condition, what, seconds=30):
        if not browser.until(condition, seconds):
            self.fail(what)

    def js(self, script, *arguments):
        return self.d.execute_script(script, *arguments)

    def el(self, element_id):
        return self.d.find_element(By.ID, element_id)

    def open(self, settings=SERIES, kept=None):
        """The page for the series, with these payloads already kept (None:
        whatever the browser kept)."""
        self.d.get(browser.file_url(TEACHER) + settings)
        if kept is not None:
            self.js("localStorage.clear();"
                    "if (arguments[0].length) localStorage.setItem(arguments[1], arguments[0]);",
                    json.dumps(kept) if kept else "", KEY)
            self.d.refresh()
        self.wait_until(lambda: self.js("return !document.getElementById('form').hidden"),
                        "the teacher's page did not get ready")
        self.js(LISTEN)

    def table(self):
        """[(name, score, [wrong answer shown, or None, per problem])]"""
        return [tuple(row) for row in self.js("""
            return [...document.querySelectorAll('#results-rows tr')].map(function (row) {
              var cells = [...row.querySelectorAll('td:not(.score)')]
                  .filter(function (cell) { return cell.matches('.right, .wrong'); });
              return [row.querySelector('th').textContent,
                      parseInt(row.querySelector('.score').textContent),
                      cells.map(function (cell) {
                        return cell.matches('.wrong')
                            ? cell.firstChild.textContent.replace('✗ ', '') : null;
                      })];
            });""")]

    def missed(self):
        """[(problem number, wrong count)] in the page's order."""
        found = []
        for line in self.js("return [...document.querySelectorAll('#missed .missed-problem')]"
                            ".map(function (line) { return line.textContent; })"):
            match = re.match(r"Problème (\d+) \(\d+/\d+ = \d+/\d+\) : "
                             r"(?:(\d+) erreurs? sur 25\.|aucune erreur\.)$", line)
            self.assertTrue(match, line)
            found.append((int(match[1]), int(match[2] or 0)))
        return found

    def said(self):
        return self.js("return window.said")

    def later(self):
        return self.js("return [...document.querySelectorAll('#later li')]"
                       ".map(function (li) { return li.textContent; })")


class Reading(Page):
    """A class read through the fake camera."""

    def test_a_class_of_25_read_through_the_camera(self):
        self.open(kept=[])
        self.assertEqual(self.table(), [])
        # By the keyboard: the camera's button, pressed with Enter.
        self.js("document.getElementById('camera-button').focus()")
        self.browser.press(Keys.ENTER)
        self.wait_until(lambda: self.el("camera").is_displayed(), "the camera did not open")
        # The whole video is about 48 s; it loops, and a loaded machine reads
        # fewer frames: every code is seen at least once in two turns.
        self.wait_until(lambda: len(self.table()) == 25 and any(
            "autre série" in s for s in self.said()) and any(
            "déjà lu" in s for s in self.said()), "the class was not read", seconds=240)
        self.assertEqual(self.table(), school.expected_rows())
        expected = school.expected_missed()
        missed = self.missed()
        self.assertEqual(dict(missed), expected)
        self.assertEqual([n for _, n in missed], sorted(expected.values(), reverse=True))
        self.assertEqual(missed[0][0], 3)
        said = self.said()
        # Each pupil confirmed once, by name and score, as read.
        for name, score, _ in school.expected_rows():
            self.assertIn(f"{name} : {score} sur 10", said)
        self.assertIn("Zoé-Maëlle : déjà lu, une seule ligne est gardée.", said)
        # Léa's second series, apart: not a row, not in the counts.
        self.assertIn("Léa, 2e série : 9 sur 10", said)
        self.assertEqual(self.later(), ["Léa, 2e série : 9 sur 10, erreur : 2 (" +
                                        self.js("return teacher.problemText("
                                                "teacher.series('cm1', 'K7QD', 2)[1])") +
                                        ", réponse 6)"])
        cm2 = self.js("return document.querySelector('#level option[value=cm2]').text")
        self.assertIn(f"Code refusé : il est d'une autre série ({cm2}, série M4PX9W). "
                      "Cette page lit la série K7QD.", said)
        # The foreign code is ignored: never said, never kept.
        self.assertFalse([s for s in said if "ent.example.fr" in s], said)
        self.assertEqual(len(json.loads(self.js(f"return localStorage.getItem('{KEY}')"))), 26)
        self.el("camera-button").click()
        self.assertFalse(self.el("camera").is_displayed())
        self.assertEqual(self.js("return teacher.camera.stream"), None)


class Kept(Page):
    """The class's results already kept, as after a reading, in the same
    browser."""

    def test_kept_on_this_device_until_erased_by_keyboard(self):
        self.open(kept=school.CLASS)
        self.assertEqual(self.table(), school.expected_rows())
        self.assertIn("25 élèves lus pour la série K7QD.", self.el("results-count").text)
        # Another series shows its own results (none); back, the class's.
        self.open("?niveau=cm2&serie=M4PX9W")
        self.assertEqual(self.table(), [])
        self.assertIn("Aucun élève lu pour la série M4PX9W.", self.el("results-count").text)
        self.el("each").click()
        self.assertTrue(self.el("results-none").is_displayed())
        self.assertFalse(self.el("results-body").is_displayed())
        self.open()
        self.assertEqual(len(self.table()), 25)
        # Through the results' buttons with Tab, then Enter on the last.
        self.js("document.getElementById('board-open').focus()")
        focused = []
        for _ in range(6):
            self.browser.press(Keys.TAB)
            focused.append(self.js("return document.activeElement.id"))
        self.assertEqual(focused[:5],
                         ["camera-button", "to-board", "export", "print-results", "erase"])
        self.browser.press(Keys.TAB, shift=True)
        self.browser.press(Keys.ENTER)
        alert = self.d.switch_to.alert
        self.assertIn("K7QD", alert.text)
        alert.dismiss()
        self.assertEqual(len(self.table()), 25)
        self.browser.press(Keys.ENTER)
        self.d.switch_to.alert.accept()
        self.assertEqual(self.table(), [])
        self.assertIsNone(self.js(f"return localStorage.getItem('{KEY}')"))
        self.open()
        self.assertEqual(self.table(), [])

    def test_the_csv_reads_back_in_a_french_spreadsheets_way(self):
        self.open(kept=school.CLASS)
        folder = os.path.join(self.scratch, "téléchargements")
        os.makedirs(folder)
        self.d.execute_cdp_cmd("Page.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": folder})
        self.el("export").click()
        path = os.path.join(folder, "resultats-cm1-K7QD.csv")
        self.wait_until(lambda: os.path.exists(path), "no CSV file")
        with open(path, "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), data[:10])
        rows = list(csv.reader(io.StringIO(data[3:].decode("utf-8"), newline=""),
                               delimiter=";"))
        self.assertEqual(rows[0], ["Élève", "Série", "Score"] +
                         [f"Problème {n}" for n in range(1, 11)] + ["Texte lu"])
        self.assertEqual([r[13] for r in rows[1:]], school.CLASS)
        self.assertEqual([(r[0], int(r[2]), [None if a == "juste" else a for a in r[3:13]])
                          for r in rows[1:]],
                         [(name, score, [a and ("faux : pas un nombre" if a == "?"
                                                else f"faux : {a}") for a in answers])
                          for name, score, answers in school.expected_rows()])
        self.assertEqual({r[1] for r in rows[1:]}, {"K7QD"})
        self.assertIn(b'"Tom; 2"', data)
        # Read back on another device, a fresh profile drawing its own code,
        # twice: 25 rows, none twice.
        other = chromium(("--lang=fr",))
        other.driver.get(browser.file_url(TEACHER))
        self.assertTrue(browser.until(lambda: other.driver.execute_script(
            "return !document.getElementById('form').hidden")), "not ready")
        self.assertEqual(other.driver.execute_script("return localStorage.length"), 0)
        for added in (25, 0):
            other.driver.find_element(By.ID, "import-file").send_keys(path)
            self.assertTrue(browser.until(lambda: other.driver.execute_script(
                "return document.querySelectorAll('#results-rows tr').length") == 25
                and (other.driver.find_element(By.CSS_SELECTOR, "#readings li").text or "")
                .startswith(f"Importé pour la série K7QD : {added} résultat")), "not imported")
        self.assertIn("niveau=cm1&serie=K7QD", other.driver.current_url)
        self.assertEqual(len(json.loads(other.driver.execute_script(
            f"return localStorage.getItem('{KEY}')"))), 25)

    def test_what_is_a_result_and_what_is_not(self):
        self.open(kept=[])
        ours = [
            ("TOLV1;cm1;K7QD;8;=,=,12,=,=,=,?,=,=,=;Léa", ("Léa", 8)),
            ("TOLV1;5e;M4PX9W;10;=,=,=,=,=,=,=,=,=,=;", ("", 10)),
            ("TOLV1;cm1;K7QDB;0;1,2,3,4,5,6,7,8,9,123456;  Tom; 2,b  ", ("Tom; 2,b", 0)),
            ("TOLV1;cm2;ABCD;9;=,=,=,=,=,=,=,=,=,?;" + "é" * 20, ("é" * 20, 9)),
            ("TOLV2;cm1;K7QD;1;X7K;8;=,=,12,=,=,=,?,=,=,=;Léa", ("Léa", 8)),
            ("TOLV2;cm1;K7QD;999;ZZZ;10;=,=,=,=,=,=,=,=,=,=;", ("", 10)),
            ("TOLV2;cm1;K7QD;2;X7K;0;1,2,3,4,5,6,7,8,9,123456;Tom; 2", ("Tom; 2", 0)),
        ]
        not_ours = [
            "TOLV3;cm1;K7QD;1;X7K;8;=,=,12,=,=,=,?,=,=,=;Léa",  # another version
            "TOLV2;cm1;K7QD;8;=,=,12,=,=,=,?,=,=,=;Léa",      # the second with no number
            "TOLV2;cm1;K7QD;0;X7K;8;=,=,12,=,=,=,?,=,=,=;Léa",  # series 0
            "TOLV2;cm1;K7QD;1000;X7K;8;=,=,12,=,=,=,?,=,=,=;Léa",
            "TOLV2;cm1;K7QD;01;X7K;8;=,=,12,=,=,=,?,=,=,=;Léa",
            "TOLV2;cm1;K7QD;1;X7;8;=,=,12,=,=,=,?,=,=,=;Léa",  # a token of two
            "TOLV2;cm1;K7QD;1;X0K;8;=,=,12,=,=,=,?,=,=,=;Léa",  # 0 is never in a token
            "TOLV2;cm1;K7QD;1;X7K;9;=,=,12,=,=,=,?,=,=,=;Léa",
            "tolv1;cm1;K7QD;8;=,=,12,=,=,=,?,=,=,=;Léa",
            "TOLV1;cm1;K7QD;8;=,=,12,=,=,=,?,=,=,=",          # no name field
            "TOLV1;cm1;K7QD;9;=,=,12,=,=,=,?,=,=,=;Léa",      # score not the right answers
            "TOLV1;cm1;K7QD;8;=,=,12,=,=,=,?,=,=;Léa",        # nine problems
            "TOLV1;cm1;K7QD;8;=,=,12,=,=,=,?,=,=,=,=;Léa",    # eleven
            "TOLV1;cm1;K7QD;8;=,=,1234567,=,=,=,?,=,=,=;Léa",  # seven digits
            "TOLV1;cm1;K7QD;8;=,=,-3,=,=,=,?,=,=,=;Léa",
            "TOLV1;cm1;k7qd;8;=,=,12,=,=,=,?,=,=,=;Léa",      # a code is in capitals
            "TOLV1;cm1;K0QD;8;=,=,12,=,=,=,?,=,=,=;Léa",      # 0 is never in a code
            "TOLV1;cm1;K7QD;08;=,=,12,=,=,=,?,=,=,=;Léa",
            "TOLV1;cm1;K7QD;8;=,=,12,=,=,=,?,=,=,=;" + "é" * 21,
            "TOLV1;cm1;K7QD;8;=,=,12,=,=,=,?,=,=,=;Léa\nB",
            "https://ent.example.fr/tolverane.html?niveau=cm1&serie=K7QD",
            "",
        ]
        for text, (name, score) in ours:
            with self.subTest(text=text):
                read = self.js("return teacher.readResult(arguments[0])", text)
                self.assertEqual((read["name"], read["score"]), (name, score))
                self.assertEqual((read["number"], read["token"]),
                                 (int(text.split(";")[3]), text.split(";")[4])
                                 if text.startswith("TOLV2") else (1, ""))
        for text in not_ours:
            with self.subTest(text=text):
                self.assertIsNone(self.js("return teacher.readResult(arguments[0])", text))

    def test_names_are_text_and_a_formula_stays_text_in_the_csv(self):
        self.open(kept=[school.payload({}, "=1+1"), school.payload({}, 'Ana "Lou"'),
                        school.payload({}, "<b>Léo</b>")])
        self.assertEqual([row[0] for row in self.table()], ["=1+1", 'Ana "Lou"', "<b>Léo</b>"])
        self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#results b"), [])
        csv_text = self.js("return teacher.resultsCsv()")
        self.assertIn("\r\n'=1+1;K7QD;10;", csv_text)
        self.assertIn('\r\n"Ana ""Lou""";K7QD;10;', csv_text)

    def test_names_keep_their_place_and_their_form(self):
        self.open(kept=[])
        self.take(school.payload({}, "07", token="AB2"), school.payload({}, "3-2", token="AB3"),
                  school.payload({}, "ليلى", token="AB4"))
        csv_text = self.js("return teacher.resultsCsv()")
        for name in ("07", "3-2"):
            self.assertIn(f'\r\n"=""{name}""";K7QD;10;', csv_text)
        # Each name isolated in its own direction: the score stays on its side.
        self.assertEqual(self.js("return [...document.querySelectorAll('#results-rows th')]"
                                 ".map(function (th) { return th.firstChild.tagName; })"),
                         ["BDI"] * 3)
        self.assertEqual(self.js("var line = document.querySelector('#readings li');"
                                 "return [line.firstChild.tagName, line.firstChild.textContent,"
                                 " line.textContent]"), ["BDI", "ليلى", "ليلى : 10 sur 10"])

    def test_two_versions_read_and_the_board_most_missed_first(self):
        version_b = school.payload({1: "3", 2: "3"}, "Paul", code="K7QDB")
        self.open(kept=school.CLASS + [version_b])
        self.assertTrue(self.el("results-version").is_displayed())
        self.assertEqual(self.js("return document.querySelector('#results-rows tr:last-child')"
                                 ".cells[1].textContent"), "K7QDB")
        lines = self.js("return [...document.querySelectorAll('#missed .missed-problem')]"
                        ".map(function (line) { return line.textContent; })")
        self.assertEqual(len(lines), 20)
        self.assertRegex(lines[0], r"^Version A, problème 3 \(")
        self.assertIn("Version B, problème 1 (", " ".join(lines))
        # The board: the class's problems, the most missed first.
        expected = school.expected_missed()
        order = sorted(range(10), key=lambda i: (-expected[i + 1], i))
        self.el("to-board").click()
        self.assertEqual(self.el("board-count").text, f"{order[0] + 1} / 10")
        self.browser.press(Keys.ESCAPE)
        self.assertFalse(self.js("return document.getElementById('board').open"))
        self.js("window.openBoard = function (order) { window.asked = order; };"
                "teacher.drawResults();")
        self.el("to-board").click()
        self.assertEqual(self.js("return window.asked"), order)

    def test_each_answer_given_with_its_likely_mistake(self):
        self.open(kept=school.CLASS)
        answers = self.js("""
            return [...document.querySelectorAll('#missed > li')].map(function (item) {
              return [item.querySelector('.missed-problem').textContent,
                      [...item.querySelectorAll('li')].map(function (li) {
                        return li.textContent; })];
            });""")
        by_problem = {re.match(r"Problème (\d+) ", head)[1]: lines for head, lines in answers}
        # 9/10 = 45/50 with 50 hidden; 6/8 = 3/4 with 6; 1/2 = 5/10 with 5.
        self.assertEqual(by_problem["8"][:2], [
            "46 : 36 ajouté au lieu de multiplier par 5 — 2 élèves",
            "49 : à un près : 10 × 5 = 50 — 1 élève"])
        self.assertEqual(by_problem["3"][:3], [
            "12 — 7 élèves", "7 : 4 ajouté au lieu de multiplier par 2 — 1 élève",
            "9 : 3 × 3 au lieu de 3 × 2 — 1 élève"])
        self.assertEqual(by_problem["1"], ["4 : 1 × 4 au lieu de 1 × 5 — 1 élève",
                                           "2 : un nombre de l'égalité recopié — 1 élève"])
        self.assertEqual(by_problem["7"][0], "pas un nombre — 2 élèves")
        self.assertEqual(self.el("common-mistake").text,
                         "Erreur la plus fréquente : ajouter au lieu de multiplier, 4 élèves "
                         "(problèmes 3, 8 et 10).")

    def test_readings_told_apart_by_series_and_token(self):
        """(texts read in turn, the rows' names, the later series' lines, what
        was said last)"""
        p, token = school.payload, school.TOKENS
        cases = [
            ("the same anonymous screen twice", [p({}, "", token="ABC")] * 2,
             ["Élève 1"], [], "Élève 1 : déjà lu, une seule ligne est gardée."),
            ("two anonymous pupils with the same answers", [p({}, "", token="ABC"),
                                                            p({}, "", token="ABD")],
             ["Élève 1", "Élève 2"], [], "Élève 2 : 10 sur 10"),
            ("two Lucas", [p({3: "7"}, "Lucas", token=token[0]), p({}, "Lucas", token=token[1])],
             ["Lucas", "Lucas"], [], "Lucas : 10 sur 10"),
            ("a second series", [p({}, "Léa", token=token[0]),
                                 p({}, "Léa", number=2, token=token[1])],
             ["Léa"], ["Léa, 2e série : 10 sur 10"], "Léa, 2e série : 10 sur 10"),
            ("a second series, anonymous, read twice",
             [p({}, "", number=2, token="ABC")] * 2, [], ["Un élève sans nom, 2e série : 10 sur 10"],
             "Un élève sans nom, 2e série : déjà lu, une seule ligne est gardée."),
            ("the first version: one name, one pupil", [p({}, "Lucas"), p({1: "3"}, "lucas")],
             ["Lucas"], [], "Lucas : déjà lu, une seule ligne est gardée."),
            ("the first version beside the second", [p({}, "Lucas"), p({}, "Lucas", token="ABC")],
             ["Lucas", "Lucas"], [], "Lucas : 10 sur 10"),
        ]
        for what, texts, rows, later, last in cases:
            with self.subTest(what):
                self.open(kept=[])
                for text in texts:
                    self.js("teacher.results.last = ''; teacher.takeResult(arguments[0])", text)
                self.assertEqual([row[0] for row in self.table()], rows)
                self.assertEqual(self.later(), later)
                self.assertEqual(self.said()[-1], last)
                self.assertEqual(len(json.loads(
                    self.js(f"return localStorage.getItem('{KEY}')"))), len(rows) + len(later))

    def ready(self):
        self.wait_until(lambda: self.js("return !document.getElementById('form').hidden"),
                        "the teacher's page did not get ready")

    def take(self, *texts):
        for text in texts:
            self.js("teacher.results.last = ''; teacher.takeResult(arguments[0])", text)

    def test_a_reload_keeps_the_series_and_its_table(self):
        self.open("", kept=[])
        code = self.js("return teacher.chosen().code")
        self.assertIn(f"serie={code}", self.d.current_url)
        self.js("var level = document.getElementById('level'); level.value = 'cm1';"
                "level.dispatchEvent(new Event('change'))")
        texts = [school.payload({}, name, code=code, token=token)
                 for name, token in [("Léa", "ABC"), ("", "ABD"), ("", "ABE")]]
        self.take(*texts)
        self.d.refresh()
        self.ready()
        self.assertEqual(self.js("return teacher.chosen().code"), code)
        self.assertEqual([row[0] for row in self.table()], ["Léa", "Élève 2", "Élève 3"])
        # Another level: its own address, and back by the list of series read.
        self.js("var level = document.getElementById('level'); level.value = 'cm2';"
                "level.dispatchEvent(new Event('change'))")
        self.assertIn("niveau=cm2", self.d.current_url)
        kept = self.d.find_elements(By.CSS_SELECTOR, "#kept-list button")
        self.assertEqual(len(kept), 1)
        self.assertRegex(kept[0].text, rf"^CM1.*, série {code} : 3 élèves, lue le \d\d/\d\d/\d{{4}}$")
        kept[0].click()
        self.assertEqual(self.js("return teacher.chosen().code"), code)
        self.assertEqual(len(self.table()), 3)
        self.assertIn(f"niveau=cm1&serie={code}", self.d.current_url)

    def test_another_code_asks_first_when_results_are_read(self):
        self.open(kept=[])
        # Nothing read: nothing asked.
        self.el("redraw").click()
        self.assertNotEqual(self.js("return teacher.chosen().code"), school.CODE)
        self.open(kept=school.CLASS[:4])
        self.el("redraw").click()
        alert = self.d.switch_to.alert
        self.assertIn("La série K7QD a 4 résultats lus", alert.text)
        alert.dismiss()
        self.assertEqual(self.js("return teacher.chosen().code"), school.CODE)
        self.el("redraw").click()
        self.d.switch_to.alert.accept()
        self.assertNotEqual(self.js("return teacher.chosen().code"), school.CODE)
        self.assertEqual(self.table(), [])
        self.assertEqual(len(json.loads(self.js(f"return localStorage.getItem('{KEY}')"))), 4)

    def test_two_tabs_of_one_series_lose_no_reading(self):
        self.open(kept=[])
        first = self.d.current_window_handle
        self.d.switch_to.new_window("tab")
        self.open()
        second = self.d.current_window_handle
        self.take(school.CLASS[0])
        self.d.switch_to.window(first)
        self.take(school.CLASS[1])
        self.d.switch_to.window(second)
        self.take(school.CLASS[2])
        stored = json.loads(self.js(f"return localStorage.getItem('{KEY}')"))
        self.assertEqual(stored, school.CLASS[:3])
        for handle in (first, second):
            self.d.switch_to.window(handle)
            self.wait_until(lambda: len(self.table()) == 3, "a tab missed the other's reading")
        self.d.close()
        self.d.switch_to.window(first)

    def test_a_damaged_entry_is_never_written_over(self):
        self.open()
        self.js(f"localStorage.setItem('{KEY}', '[\"TOLV2;cm1;K7QD;1')")
        self.d.refresh()
        self.ready()
        self.js(LISTEN)
        self.assertIn("illisibles", self.el("keeping").text)
        self.take(school.CLASS[0], school.CLASS[1], school.CLASS[2], school.CLASS[3])
        self.assertEqual(len(self.table()), 4)
        self.assertEqual(self.js(f"return localStorage.getItem('{KEY}')"), '["TOLV2;cm1;K7QD;1')
        # Still there after more readings than the log shows.
        self.assertTrue(self.el("keeping").is_displayed())
        self.js("localStorage.clear()")

    def test_a_version_not_yet_read_is_said_so(self):
        self.open(kept=[school.payload({1: "3"}, "Paul", code="K7QDB")])
        lines = self.js("return [...document.querySelectorAll('#missed .missed-problem')]"
                        ".map(function (line) { return line.textContent; })")
        self.assertEqual(len(lines), 20)
        self.assertEqual([line for line in lines if line.startswith("Version A")],
                         [line for line in lines if line.startswith("Version A")
                          and line.endswith(") : pas encore lue.")])
        self.assertRegex(lines[0], r"^Version B, problème 1 \(.*\) : 1 erreur sur 1\.$")

    def test_the_table_prints_alone(self):
        self.open(kept=school.CLASS)
        self.js("document.documentElement.classList.add('printing-results')")
        results = self.pdf_text()
        self.js("document.documentElement.classList.remove('printing-results')")
        sheet = self.pdf_text()
        for name in ("Léa", "Maximilien-Alexandre", "Problème 3"):
            self.assertIn(name, results)
            self.assertNotIn(name, sheet)
        for words in ("Lire les codes", "Effacer", "Fractions égales", "Corrigé"):
            self.assertNotIn(words, results)
        self.assertIn("Fractions égales", sheet)

    def pdf_text(self):
        data = self.d.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"]
        path = os.path.join(self.scratch, "résultats.pdf")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return subprocess.run(["pdftotext", path, "-"], check=True, capture_output=True,
                              text=True).stdout

    def test_nothing_runs_past_a_phones_width(self):
        self.open(kept=school.CLASS)
        try:
            for width, height in [(390, 844), (360, 740), (320, 568)]:
                with self.subTest(width=width):
                    self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": 1,
                        "mobile": True})
                    self.assertEqual(self.js("return document.documentElement.scrollWidth"),
                                     width)
                    # The table scrolls in its own frame, reachable by Tab.
                    frame = self.el("results-table-frame")
                    self.assertLessEqual(frame.rect["x"] + frame.rect["width"], width)
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_the_results_in_the_accessibility_tree(self):
        self.open(kept=school.CLASS)
        self.d.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        seen = [(n["role"]["value"], n.get("name", {}).get("value", "")) for n in nodes
                if not n.get("ignored")]
        for expected in [("button", "Lire les codes des élèves"),
                         ("button", "Exporter (tableur)"),
                         ("button", "Imprimer les résultats"),
                         ("button", "Effacer les résultats"),
                         ("log", "Codes lus"),
                         ("status", ""),
                         ("table", "Score et réponses de chaque élève"),
                         ("columnheader", "Élève"), ("columnheader", "3"),
                         ("rowheader", "Léa"), ("rowheader", "Élève 4"),
                         ("cell", "faux, 12"), ("cell", "juste"),
                         ("cell", "faux, pas un nombre"),
                         ("heading", "Résultats de la classe")]:
            self.assertIn(expected, seen)
        # The version column is there only with two versions read.
        self.assertNotIn(("columnheader", "Version"), seen)


class Board(Page):
    """The order of the most missed carried by a link to another browser, the
    classroom's computer, where no result is kept."""

    def test_the_order_opens_the_board_on_another_browser(self):
        self.open(kept=school.CLASS)
        link = self.el("board-link").get_attribute("value")
        expected = school.expected_missed()
        order = sorted(range(10), key=lambda i: (-expected[i + 1], i))
        self.assertIn("tableau=" + "-".join(str(i + 1) for i in order), link)
        self.assertTrue(self.el("board-link-qr").find_element(By.TAG_NAME, "svg"))
        other = chromium(())
        other.driver.get(link)
        self.assertTrue(browser.until(lambda: other.driver.execute_script(
            "return document.getElementById('board').open"), 30), "no board view")
        self.assertEqual(other.driver.execute_script("return localStorage.length"), 0)
        shown = []
        for _ in range(10):
            shown.append(other.driver.execute_script(
                "return teacher.board.screens[teacher.board.at]"))
            other.driver.execute_script("teacher.boardAct('next')")
        self.assertEqual(shown, order)


# getUserMedia answered after a moment by a canvas's stream, its calls counted.
FAKE_CAMERA = """window.opened = [];
navigator.mediaDevices.getUserMedia = function () {
  return new Promise(function (done) {
    setTimeout(function () {
      var canvas = document.createElement('canvas');
      canvas.getContext('2d').fillRect(0, 0, 10, 10);
      var stream = canvas.captureStream(10);
      window.opened.push(stream);
      done(stream);
    }, 300);
  });
};"""


class CameraLife(Page):
    """The camera's life with a fake getUserMedia: one stream at most, stopped
    with a line saying why, never stopped by a frame that fails."""

    @classmethod
    def flags(cls):
        return ()

    def start(self):
        self.open(kept=[])
        self.js(FAKE_CAMERA)
        self.el("camera-button").click()
        self.wait_until(lambda: self.js("return !!teacher.camera.stream"), "no stream")

    def live(self):
        """How many of the streams opened still run."""
        return self.js("return window.opened.filter(function (s) {"
                       "  return s.getTracks().some(function (t) {"
                       "    return t.readyState === 'live'; }); }).length")

    def test_two_taps_open_one_stream(self):
        self.open(kept=[])
        self.js(FAKE_CAMERA)
        self.js("var b = document.getElementById('camera-button'); b.click(); b.click();")
        self.wait_until(lambda: self.js("return !!teacher.camera.stream"), "no stream")
        self.js("document.getElementById('camera-button').click()")
        self.assertEqual(self.js("return window.opened.length"), 1)
        self.assertEqual(self.live(), 0)

    def test_stopped_saying_why(self):
        cases = [
            ("its section hidden", "document.getElementById('each').click()",
             "série commune"),
            ("the board view opened", "openBoard()", "correction au tableau"),
            ("the page hidden", "Object.defineProperty(document, 'visibilityState',"
             " {get: function () { return 'hidden'; }, configurable: true});"
             "document.dispatchEvent(new Event('visibilitychange'));"
             "delete document.visibilityState;", "la page était cachée"),
            ("no new code", "teacher.camera.idle = 200", "aucun nouveau code depuis deux minutes"),
        ]
        for what, act, said in cases:
            with self.subTest(what):
                self.start()
                self.js(act)
                self.wait_until(lambda: self.live() == 0, "the camera kept running")
                # Read as it will be seen once the section or the page is back.
                self.assertIn(said, self.js(
                    "return document.getElementById('camera-line').textContent"))
                self.assertEqual(self.js(
                    "return document.getElementById('camera-button').textContent"),
                    "Lire les codes des élèves")

    def test_a_failing_frame_or_detector_stops_nothing(self):
        self.start()
        # The decoder throws once; the detector fails for good: jsQR reads on.
        self.js("""window.frames = 0; var real = window.jsQR;
            window.jsQR = function () {
              window.frames++;
              if (window.frames === 1) throw new Error('once');
              return real.apply(this, arguments);
            };
            teacher.camera.detector = {detect: function () {
              return Promise.reject(new Error('detector')); }};""")
        self.wait_until(lambda: self.js("return window.frames") >= 3, "scanning stopped")
        self.assertIsNone(self.js("return teacher.camera.detector"))
        self.assertEqual(self.live(), 1)
        self.assertEqual(self.el("camera-button").text, "Arrêter la caméra")
        self.el("camera-button").click()
        self.assertEqual(self.live(), 0)


class Refused(Page):
    """The camera refused by the browser's settings."""

    @classmethod
    def flags(cls):
        return ("--use-fake-device-for-media-stream", "--deny-permission-prompts")

    def test_a_refused_camera_says_what_to_do(self):
        self.open(kept=[])
        self.el("camera-button").click()
        self.wait_until(lambda: "refusée" in self.el("camera-line").text, "nothing said")
        self.assertIn("autorisez-la dans les réglages du navigateur", self.el("camera-line").text)
        self.assertFalse(self.el("camera").is_displayed())


class Missing(Page):
    """A device with no camera; a browser that offers none to a page opened
    from a file."""

    @classmethod
    def flags(cls):
        return ("--use-fake-ui-for-media-stream",)

    def test_no_camera_says_what_to_do(self):
        self.open(kept=[])
        self.el("camera-button").click()
        self.wait_until(lambda: self.el("camera-line").text != "Ouverture de la caméra…"
                        and self.el("camera-line").text, "nothing said")
        self.assertIn("pas de caméra", self.el("camera-line").text)

    def test_no_camera_offered_to_a_file_says_what_to_do(self):
        added = self.d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source":
            "Object.defineProperty(Navigator.prototype, 'mediaDevices', {get: () => undefined})"})
        try:
            self.open(kept=[])
            self.el("camera-button").click()
            self.assertIn("depuis son adresse web", self.el("camera-line").text)
        finally:
            self.d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                   {"identifier": added["identifier"]})


if __name__ == "__main__":
    unittest.main()
