"""The teacher's board view in a real browser (headless Chromium, or WebKit on
a private display), one browser for the whole suite: the listed series walked
by keys, a presenter's remote and the buttons, each answer shown and hidden,
what a screen reader is told, the screen blanked, the controls fading, the full
screen granted or refused; at each projector size, the numbers measured in ink
against the viewport, their contrast and the answer's, nothing cut, every
button a 48-pixel target; and the view played from the installable site with
its host gone.

Usage: board_test.py chromium|webkit [unittest arguments]
The page is $TOLVERANE_TEACHER; the site, $TOLVERANE_SITE. With
$TOLVERANE_BOARD_SHOTS set to a folder, the view is also photographed there at
each size and during an answer."""

import os
import shutil
import sys
import tempfile
import unittest

import browser
import host
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from teacher_test import SERIES, Waiting

ENGINE = sys.argv.pop(1) if len(sys.argv) > 1 else "chromium"
TEACHER = os.environ["TOLVERANE_TEACHER"]
SITE = os.environ["TOLVERANE_SITE"]
SHOTS = os.environ.get("TOLVERANE_BOARD_SHOTS")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "board_measure.js"),
          encoding="utf-8") as f:
    MEASURE = f.read()
SIZES = [(1920, 1080), (1280, 800), (1024, 768)]
# Where the numbers are widest: four digits.
WIDEST = ("cm2", "K7QD")


def shown(problem):
    """A listed problem as the board draws it before its answer."""
    boxes, hidden = problem
    return [None if i == hidden else n for i, n in enumerate(boxes)]


def heard(number, problem, answered=False):
    boxes, hidden = problem
    said = [str(n) if answered or i != hidden else "case vide" for i, n in enumerate(boxes)]
    return f"Problème {number} sur 10 : {said[0]} sur {said[1]} égale {said[2]} sur {said[3]}"


class Board(Waiting):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.Browser(ENGINE)
        cls.d = cls.browser.driver
        cls.browser.set_viewport(1280, 800)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def js(self, script, *arguments):
        return self.d.execute_script(script, *arguments)

    def el(self, element_id):
        return self.d.find_element(By.ID, element_id)

    def board(self):
        return self.js(MEASURE)

    def open_page(self, level, code, url=None):
        self.d.get((url or browser.file_url(TEACHER)) + f"?niveau={level}&serie={code}")
        self.wait_until(lambda: self.js("return !document.getElementById('form').hidden"),
                        "the teacher's page did not get ready")

    def open_board(self):
        self.el("board-open").click()
        self.wait_until(lambda: self.board()["said"], "the view said nothing")
        self.assertEqual(self.board()["focused"], "board-screen")

    def press(self, key):
        self.browser.press(key)

    def click(self, element_id):
        """As a hand does: the pointer moved onto the button, so that faded
        controls come back, then pressed."""
        self.moves = getattr(self, "moves", 0) + 1
        # Over the view first, a few pixels aside each time so that it is
        # always a move: a driver may refuse to aim at a faded button.
        ActionChains(self.d).move_to_element_with_offset(
            self.el("board-stage"), 3 if self.moves % 2 else -3, 0).perform()
        ActionChains(self.d).move_to_element(self.el(element_id)).click().perform()

    def assertShows(self, expected):
        """The view comes to show and say `expected`, in the page's own time."""
        keys = list(expected)
        seen = lambda: {k: v for k, v in self.board().items() if k in keys}  # noqa: E731
        browser.until(lambda: seen() == expected, 10)
        self.assertEqual(seen(), expected)

    def assertProblem(self, number, problem, answered=False):
        boxes, hidden = problem
        factor = max(boxes[1], boxes[3]) // min(boxes[1], boxes[3])
        mark = f"×{factor} →" if boxes[1] < boxes[3] else f"← ×{factor}"
        self.assertShows({
            "count": f"{number} / 10",
            "problems": [boxes if answered else shown(problem)],
            "answerPressed": "true" if answered else "false",
            "factor": [mark, mark] if answered else [],
            "said": f"Réponse : {boxes[hidden]}. " + heard(number, problem, True).split(" : ")[1]
            + f". Multiplié par {factor} en haut et en bas." if answered
            else heard(number, problem)})

    def assertSummary(self, problems):
        self.assertShows({"count": "Toutes les réponses",
                          "problems": [boxes for boxes, _ in problems],
                          "said": "Toutes les réponses, les 10 problèmes."})

    def test_keys_a_remote_and_the_buttons_walk_the_series_showing_each_answer(self):
        problems = SERIES[("cm1", "K7QD")]
        # (the ways to go on, to go back, to show and hide the answer)
        keys = ([Keys.ARROW_RIGHT], [Keys.ARROW_LEFT], [Keys.ENTER])
        remote = ([Keys.PAGE_DOWN, Keys.SPACE], [Keys.PAGE_UP], [Keys.ENTER])
        buttons = (["board-next"], ["board-previous"], ["board-answer"])
        for name, (forward, back, answer) in [("keys", keys), ("remote", remote),
                                              ("buttons", buttons)]:
            with self.subTest(way=name):
                act = self.click if name == "buttons" else self.press
                self.open_page("cm1", "K7QD")
                self.open_board()
                for q, problem in enumerate(problems):
                    self.assertProblem(q + 1, problem)
                    act(answer[0])
                    self.assertProblem(q + 1, problem, answered=True)
                    act(answer[0])
                    self.assertProblem(q + 1, problem)
                    act(answer[0])
                    # Each way of going on in turn; the next problem comes
                    # with its answer hidden.
                    act(forward[q % len(forward)])
                self.assertSummary(problems)
                # Nothing past the end; back again, and nothing before the start.
                if name != "buttons":
                    act(forward[0])
                self.assertSummary(problems)
                self.assertFalse(self.el("board-next").is_enabled())
                act(back[0])
                self.assertProblem(10, problems[9])
                for _ in range(9):
                    act(back[0])
                self.assertProblem(1, problems[0])
                self.assertFalse(self.el("board-previous").is_enabled())
                self.press(Keys.ESCAPE)
                self.assertFalse(self.board()["open"])
                self.assertEqual(self.board()["focused"], "board-open")
        self.assertEqual(self.d.get_log("browser") if ENGINE == "chromium" else [], [])

    def test_keyboard_alone_reaches_every_button_and_presses_the_one_it_is_on(self):
        problems = SERIES[("6e", "23ZZ")]
        self.open_page("6e", "23ZZ")
        self.js("document.getElementById('print').focus()")
        self.press(Keys.TAB)
        self.assertEqual(self.js("return document.activeElement.id"), "board-open")
        self.press(Keys.ENTER)
        self.wait_until(lambda: self.board()["open"], "Return did not open the view")
        self.assertProblem(1, problems[0])
        reached = []
        for _ in range(5):
            self.press(Keys.TAB)
            reached.append(self.js("return document.activeElement.id"))
        # "Précédent" is disabled on the first problem.
        self.assertEqual(reached, ["board-answer", "board-next", "board-blank", "board-full",
                                   "board-close"])
        for _ in range(3):
            self.browser.press(Keys.TAB, shift=True)
        self.assertEqual(self.js("return document.activeElement.id"), "board-next")
        # Return and Space on a button press it, not the view's keys.
        self.press(Keys.SPACE)
        self.assertProblem(2, problems[1])
        self.browser.press(Keys.TAB, shift=True)
        self.assertEqual(self.js("return document.activeElement.id"), "board-answer")
        self.press(Keys.SPACE)
        self.assertProblem(2, problems[1], answered=True)
        self.browser.press(Keys.TAB, shift=True)
        self.assertEqual(self.js("return document.activeElement.id"), "board-previous")
        self.press(Keys.ENTER)
        self.assertProblem(1, problems[0])
        # "Suivant" pressed to the end, where it is disabled: the keys still
        # reach the view.
        self.press(Keys.TAB)
        self.press(Keys.TAB)
        self.assertEqual(self.js("return document.activeElement.id"), "board-next")
        for number in range(2, 11):
            self.press(Keys.ENTER)
            self.assertProblem(number, problems[number - 1])
        self.press(Keys.ENTER)
        self.assertSummary(problems)
        self.assertEqual(self.board()["focused"], "board-screen")
        for number in (10, 9):
            self.press(Keys.PAGE_UP)
            self.assertProblem(number, problems[number - 1])
        # A click gives the keys back to the whole view: a remote's Space
        # goes on, whatever button was touched last.
        self.click("board-answer")
        self.assertEqual(self.board()["focused"], "board-screen")
        self.assertProblem(9, problems[8], answered=True)
        self.press(Keys.SPACE)
        self.assertProblem(10, problems[9])
        self.press(Keys.ESCAPE)
        self.assertEqual(self.board()["focused"], "board-open")

    def test_every_listed_series_is_the_one_shown(self):
        for (level, code), problems in sorted(SERIES.items()):
            with self.subTest(level=level, code=code):
                self.open_page(level, code)
                self.open_board()
                self.assertEqual(self.el("board-title").text.split(" · ")[1], f"série {code}")
                for q, problem in enumerate(problems):
                    self.assertProblem(q + 1, problem)
                    self.press(Keys.ENTER)
                    self.assertProblem(q + 1, problem, answered=True)
                    self.press(Keys.PAGE_DOWN)
                self.assertSummary(problems)

    def test_a_chosen_order_then_all_ten_in_their_own(self):
        problems = SERIES[("cm1", "K7QD")]
        self.open_page("cm1", "K7QD")
        for order, walked in [([6, 2, 9], [7, 3, 10]),
                              # What is not a problem's index is left out.
                              ([4, 4, -1, 10, "3", 1.5, 0], [5, 1]),
                              (None, list(range(1, 11))), ([], list(range(1, 11)))]:
            with self.subTest(order=order):
                self.assertTrue(self.js("return openBoard(arguments[0])", order))
                for number in walked:
                    self.assertProblem(number, problems[number - 1])
                    self.press(Keys.ARROW_RIGHT)
                self.assertSummary(problems)
                self.press(Keys.ESCAPE)
        # One series each: no series to correct.
        self.el("each").click()
        self.assertFalse(self.el("board-open").is_enabled())
        self.assertFalse(self.js("return openBoard()"))
        self.assertFalse(self.board()["open"])

    def test_the_screen_blanks_the_controls_fade_and_the_full_screen_may_be_refused(self):
        problems = SERIES[("cm1", "K7QD")]
        self.open_page("cm1", "K7QD")
        self.js("teacher.STILL_MS = 300")
        self.open_board()
        for key in ["b", "B", "."]:
            with self.subTest(key=key):
                self.press(key)
                self.assertTrue(self.board()["black"])
                self.assertEqual(self.board()["said"], "Écran noir.")
                # Any key brings the screen back, and only that.
                self.press(Keys.ARROW_RIGHT if key != "." else ".")
                self.assertFalse(self.board()["black"])
                self.assertProblem(1, problems[0])
        self.press("b")
        self.press(Keys.ESCAPE)
        self.assertTrue(self.board()["open"])
        self.assertFalse(self.board()["black"])
        # The pointer still, the controls fade; moved, they come back.
        controls = self.el("board-controls")
        opacity = "return getComputedStyle(arguments[0]).opacity"
        self.wait_until(lambda: self.js(opacity, controls) == "0", "the controls did not fade")
        self.js("teacher.STILL_MS = 60000")
        ActionChains(self.d).move_to_element_with_offset(self.el("board-stage"), 7, 7).perform()
        ActionChains(self.d).move_to_element_with_offset(self.el("board-stage"), -7, -7).perform()
        self.wait_until(lambda: self.js(opacity, controls) == "1", "the controls did not return")
        # The full screen granted or refused, the view goes on either way.
        self.press("f")
        self.wait_until(lambda: self.js("return !!document.fullscreenElement") or
                        self.board()["note"], "F did nothing")
        if self.js("return !!document.fullscreenElement"):
            self.assertEqual(self.js("return document.fullscreenElement.id"), "board-screen")
            self.press("f")
            self.wait_until(lambda: not self.js("return !!document.fullscreenElement"),
                            "F did not leave the full screen")
        self.js("Element.prototype.requestFullscreen = function () {"
                " return Promise.reject(new TypeError('refusé')); }")
        self.click("board-full")
        self.wait_until(lambda: "refuse" in self.board()["note"], "the refusal was not said")
        self.assertIn("refuse", self.board()["said"])
        self.press(Keys.PAGE_DOWN)
        self.assertProblem(2, problems[1])
        self.js("delete Element.prototype.requestFullscreen; Element.prototype.requestFullscreen"
                " = undefined")
        self.press("F")
        self.assertIn("refuse", self.board()["note"])
        self.press(Keys.ENTER)
        self.assertProblem(2, problems[1], answered=True)

    def test_readable_from_the_back_of_the_room_at_every_projector_size(self):
        problems = SERIES[WIDEST]
        figures = []
        for width, height in SIZES:
            with self.subTest(size=f"{width}x{height}"):
                self.browser.set_viewport(width, height)
                self.open_page(*WIDEST)
                self.open_board()
                least = {"number": float("inf"), "contrast": float("inf"),
                         "answer": float("inf"), "target": float("inf")}
                for q, problem in enumerate(problems):
                    for answered in (False, True):
                        now = self.board()
                        where = f"{width}x{height} problem {q + 1} answered={answered}"
                        self.assertEqual(now["faults"], [], where)
                        self.assertGreaterEqual(now["number"], 0.08 * height, where)
                        self.assertGreaterEqual(now["contrast"], 7, where)
                        self.assertGreaterEqual(now["target"], 48, where)
                        least["number"] = min(least["number"], now["number"])
                        least["contrast"] = min(least["contrast"], now["contrast"])
                        least["target"] = min(least["target"], now["target"])
                        if answered:
                            self.assertTrue(now["answerBold"], where)
                            self.assertGreaterEqual(now["answerContrast"], 7, where)
                            least["answer"] = min(least["answer"], now["answerContrast"])
                        if SHOTS and q == 0:
                            self.d.save_screenshot(os.path.join(
                                SHOTS, f"board-{width}{'-answer' if answered else ''}.png"))
                        self.press(Keys.ENTER)
                    self.press(Keys.ENTER)
                    self.press(Keys.PAGE_DOWN)
                summary = self.board()
                self.assertEqual(summary["faults"], [], f"{width}x{height} all answers")
                self.assertGreaterEqual(summary["contrast"], 7)
                if SHOTS:
                    self.d.save_screenshot(os.path.join(SHOTS, f"board-{width}-all.png"))
                figures.append(f"{ENGINE} {width}x{height}: numbers at least "
                               f"{least['number']:.0f} px ({100 * least['number'] / height:.1f} %"
                               f" of the height), all answers {summary['number']:.0f} px "
                               f"({100 * summary['number'] / height:.1f} %); contrast numbers "
                               f"{least['contrast']:.1f}:1, answer {least['answer']:.1f}:1; "
                               f"smallest button {least['target']:.0f} px")
        self.browser.set_viewport(1280, 800)
        print("\n" + "\n".join(figures))


class Offline(Waiting):
    """The view from the installable site, its host gone after one visit."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tolverane tableau ")
        shutil.copytree(SITE, os.path.join(cls.folder, "site"))
        cls.host = host.Host(cls.folder).start()
        cls.browser = browser.Browser(ENGINE)
        cls.d = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.host.stop()
        shutil.rmtree(cls.folder)

    def test_played_from_the_site_with_no_host(self):
        js = self.d.execute_script
        self.d.get(self.host.url("site/"))
        self.wait_until(lambda: js("return !!navigator.serviceWorker.controller"),
                        "the site was not kept")
        kept = ("var done = arguments[0]; caches.match(new URL('enseignant.html', location.href)"
                ".href).then(function (found) { done(!!found); })")
        self.wait_until(lambda: self.d.execute_async_script(kept), "the teacher's page was not kept")
        self.host.stop()
        try:
            self.d.get(self.host.url("site/enseignant.html") + "?niveau=5e&serie=K7QD")
            self.wait_until(lambda: js("return !document.getElementById('form').hidden"),
                            "the teacher's page did not open with no host")
            self.d.find_element(By.ID, "board-open").click()
            problems = SERIES[("5e", "K7QD")]
            for q, (boxes, hidden) in enumerate(problems):
                self.assertEqual(js(MEASURE)["problems"], [shown((boxes, hidden))])
                self.browser.press(Keys.SPACE)
            self.assertEqual(js(MEASURE)["problems"], [b for b, _ in problems])
        finally:
            self.host.start()


if __name__ == "__main__":
    unittest.main(verbosity=2)
