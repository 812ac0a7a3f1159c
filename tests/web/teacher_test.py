"""The teacher's page in headless Chromium or WebKit: the pupils' link made from the
address typed or the site's own, its QR code read back by a real decoder
(zbarimg) from the screen and from the printed sheet, the sheet printed to PDF
by Chromium and read by poppler's pdftotext against the series listed in
tests/series_by_code.txt, and its controls as assistive tools and the keyboard
get them.

Usage: teacher_test.py chromium|webkit [unittest arguments]
In WebKit, what needs Chromium's DevTools (printing to PDF, the accessibility
tree, the console's log) is skipped; the sheet is seen with the print styles
applied to the screen instead, and the rest runs alike.
The page is $TOLVERANE_TEACHER; the site, $TOLVERANE_SITE; the pupils' single
file, $TOLVERANE_PAGE. `Teacher` runs the teacher's page alone; `RoundTrip` opens
its links in the pupils' page, which must read its level and code from them."""

import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import browser
import host
from addresses import LONG, NOT_UNDERSTOOD, UNDERSTOOD
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

TEACHER = os.environ["TOLVERANE_TEACHER"]
SITE = os.environ["TOLVERANE_SITE"]
PAGE = os.environ["TOLVERANE_PAGE"]
LISTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "series_by_code.txt")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sheet_heard.js"),
          encoding="utf-8") as f:
    SHEET_HEARD = f.read()


def listed_series():
    """{(level, code): [(four numbers, index of the one to fill)] * 10}"""
    series = {}
    with open(LISTED, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            level, code, *problems = line.split()
            series[(level, code)] = [
                ([int(re.sub(r"[][]", "", b)) for b in re.split("[/=]", p)],
                 [b.startswith("[") for b in re.split("[/=]", p)].index(True))
                for p in problems]
    return series


SERIES = listed_series()
ENGINE = sys.argv[1]
# Printing to PDF and the accessibility tree are asked of Chromium's DevTools.
devtools = unittest.skipUnless(ENGINE == "chromium", "needs Chromium's DevTools")
# The pupils' link ends its query with these, so it reads the same in every
# engine; what the address asked before them and its fragment stay.
LINK = re.compile(r"^https?://[^?#]+\?([^#]*&)?niveau=(cm1|cm2|6e|5e)(&serie=[2-9A-HJKMNP-Z]{4,6})?"
                  r"(#.*)?$")
LINK_NOT_UNDERSTOOD = "Ce lien n'a pas été compris : l'exercice habituel est proposé."
# Addresses where digital workspaces publish a file, and the link made from
# each for level cm2 and code M4PX9W: a query kept as typed, a path encoded,
# a port, a fragment; what the address already asked for is replaced.
ENT_ADDRESSES = [
    ("https://ent.example.fr/fichier.php?id=42",
     "https://ent.example.fr/fichier.php?id=42&niveau=cm2&serie=M4PX9W"),
    ("https://ent.example.fr/lectureFichiergw.do?ID_FICHIER=1675&a=x+y&b=%C3%A9",
     "https://ent.example.fr/lectureFichiergw.do?ID_FICHIER=1675&a=x+y&b=%C3%A9"
     "&niveau=cm2&serie=M4PX9W"),
    ("https://ent.example.fr/docs/Classe%206e%20B/tolverane.html",
     "https://ent.example.fr/docs/Classe%206e%20B/tolverane.html?niveau=cm2&serie=M4PX9W"),
    ("http://ent.example.fr:8443/espace/ressource?fichier=7#document",
     "http://ent.example.fr:8443/espace/ressource?fichier=7&niveau=cm2&serie=M4PX9W#document"),
    ("https://ent.example.fr/f?id=42&niveau=cm1&serie=AAAA&niveau=6e#fin",
     "https://ent.example.fr/f?id=42&niveau=cm2&serie=M4PX9W#fin"),
]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def decoded(png):
    """What zbarimg reads in the image: every code it finds, exactly."""
    result = subprocess.run(["zbarimg", "--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", png],
                            capture_output=True, text=True)
    # 4: no code found.
    if result.returncode == 4:
        return []
    assert result.returncode == 0, result.stderr
    return result.stdout.splitlines()


def asked(problems):
    """{problem number: its known numbers in box order}, as on the pupils' sheet."""
    return {q + 1: [n for i, n in enumerate(boxes) if i != hidden]
            for q, (boxes, hidden) in enumerate(problems)}


def answered(problems):
    return {q + 1: boxes for q, (boxes, _) in enumerate(problems)}


def spoken_problem(number, boxes, hidden, answered_too):
    """A problem as a screen reader says it, the box to fill empty on the sheet."""
    said = ["case vide" if i == hidden and not answered_too else str(n)
            for i, n in enumerate(boxes)]
    return f"{number}. {said[0]} sur {said[1]} égale {said[2]} sur {said[3]}"


def read_ppm(path):
    """Width, height and RGB bytes of a binary PPM, as pdftoppm writes it."""
    with open(path, "rb") as f:
        data = f.read()
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    return int(header[1]), int(header[2]), data[header.end():]


def numbers(text):
    """The problems of one page of the sheet, as pdftotext -raw gives them in
    the order they are drawn: {problem number: [its numbers, in box order]}."""
    problems = {}
    current = None
    for token in text.split():
        if re.fullmatch(r"\d+\.", token):
            current = problems.setdefault(int(token[:-1]), [])
        elif current is not None and re.fullmatch(r"\d+", token):
            current.append(int(token))
        elif current is not None and token != "=":
            current = None
    return problems


class Waiting(unittest.TestCase):
    """What both suites wait on: the page's script, in a busy machine's time."""

    def wait_until(self, condition, what, seconds=30):
        if not browser.until(condition, seconds):
            self.fail(what)


class Teacher(Waiting):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.shared(ENGINE)
        cls.d = cls.browser.driver
        cls.scratch = tempfile.mkdtemp(prefix="tolverane enseignant ")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def el(self, element_id):
        return self.d.find_element(By.ID, element_id)

    def js(self, script, *arguments):
        return self.d.execute_script(script, *arguments)

    def open(self, url):
        self.d.get(url)
        self.wait_until(lambda: self.js("return !document.getElementById('form').hidden"),
                        "the teacher's page did not get ready")
        if ENGINE == "chromium":
            self.assertEqual(self.d.get_log("browser"), [])

    def open_file(self, settings=""):
        self.open(browser.file_url(TEACHER) + settings)

    def type_address(self, address):
        box = self.el("address")
        box.clear()
        if address:
            box.send_keys(address)
        else:
            # Clearing by script sends no input event.
            box.send_keys("x", Keys.BACKSPACE)

    def code(self):
        return self.el("code").text

    def print_pdf(self):
        data = self.d.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"]
        path = os.path.join(self.scratch, "feuille.pdf")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    def print_on_screen(self):
        """The print styles applied to the screen, where the engine's driver
        cannot print to PDF."""
        self.js("for (var s of document.styleSheets) for (var r of s.cssRules)"
                " if (r.media && r.media.mediaText === 'print') r.media.mediaText = 'all';")

    def page_png(self, pdf, page, resolution=150):
        prefix = os.path.join(self.scratch, f"page-{page}")
        run("pdftoppm", "-png", "-r", str(resolution), "-f", str(page), "-l", str(page),
            "-singlefile", pdf, prefix)
        return prefix + ".png"

    def test_a_link_opens_its_series_again_and_a_new_code_is_drawn_on_demand(self):
        for settings, level, code in [
                ("?niveau=cm1&serie=K7QD", "cm1", "K7QD"),
                ("?niveau=6E&serie=23zz", "6e", "23ZZ"),
                ("?niveau=cm2&serie=K0QD", "cm2", None),   # 0 is never in a code
                ("?niveau=4e&serie=K7QD", "5e", None),     # no such level: a fresh start
                ("", "5e", None)]:
            with self.subTest(settings=settings):
                self.open_file(settings)
                self.assertEqual(self.el("level").get_attribute("value"), level)
                self.assertRegex(self.code(), r"^[2-9A-HJKMNP-Z]{4}$")
                if code:
                    self.assertEqual(self.code(), code)
        seen = {self.code()}
        for _ in range(5):
            self.el("redraw").click()
            self.assertNotIn(self.code(), seen)
            seen.add(self.code())

    def test_the_link_is_made_from_the_address_typed(self):
        self.open_file("?niveau=cm2&serie=M4PX9W")
        # Opened from a file: no address, so no link and no QR code, and the
        # sheet is still there to print.
        self.assertEqual(self.el("address").get_attribute("value"), "")
        self.assertEqual(self.el("link").get_attribute("value"), "")
        self.assertFalse(self.el("copy").is_enabled())
        self.assertFalse(self.el("qr-figure").is_displayed())
        self.assertEqual(self.el("print").get_attribute("aria-disabled"), "false")
        self.assertIn("adresse", self.el("address-help").text)
        for address, link in [
                ("https://ent.example.fr/classe/tolverane.html",
                 "https://ent.example.fr/classe/tolverane.html?niveau=cm2&serie=M4PX9W"),
                # What the address already asked is replaced, not added to.
                ("  https://école.example/tolverane/?niveau=cm1&serie=AAAA#fin ",
                 "https://xn--cole-9oa.example/tolverane/?niveau=cm2&serie=M4PX9W#fin"),
                ("http://192.168.1.20:8080/exercices/Fractions%20CM/",
                 "http://192.168.1.20:8080/exercices/Fractions%20CM/?niveau=cm2&serie=M4PX9W"),
                ("file:///media/clé/tolverane.html", ""),
                ("ent.example.fr/tolverane.html", ""),
                ("", "")] + ENT_ADDRESSES:
            with self.subTest(address=address):
                self.type_address(address)
                self.assertEqual(self.el("link").get_attribute("value"), link)
                self.assertEqual(self.el("qr-figure").is_displayed(), bool(link))
                if link:
                    self.assertRegex(link, LINK)
                    self.assertEqual(self.el("qr-caption").text, link)
        # One series each: the link has no code, and there is no sheet.
        self.type_address("https://ent.example.fr/tolverane.html")
        self.el("each").click()
        self.assertEqual(self.el("link").get_attribute("value"),
                         "https://ent.example.fr/tolverane.html?niveau=cm2")
        self.assertFalse(self.el("code-line").is_displayed())
        self.assertEqual(self.el("print").get_attribute("aria-disabled"), "true")
        self.assertFalse(self.el("sheet").is_displayed())

    def test_the_qr_code_reads_back_as_the_link_from_the_screen_and_from_paper(self):
        for address in ["https://ent.example.fr/classe/6e-B/tolverane.html",
                        "http://192.168.1.20:8080/exercices/Fractions%20CM/"]:
            with self.subTest(address=address):
                self.open_file("?niveau=6e&serie=23ZZ")
                self.type_address(address)
                link = self.el("link").get_attribute("value")
                self.assertTrue(link.endswith("?niveau=6e&serie=23ZZ"), link)
                shot = os.path.join(self.scratch, "qr.png")
                self.browser.element_png(self.el("qr"), shot)
                self.assertEqual(decoded(shot), [link])
                if ENGINE != "chromium":
                    # Without DevTools: the print styles applied to the
                    # screen, the sheet's code read from a screenshot.
                    self.print_on_screen()
                    self.assertFalse(self.el("settings").is_displayed())
                    self.browser.element_png(
                        self.d.find_element(By.CSS_SELECTOR, "#sheet .version-page .qr"), shot)
                    self.assertEqual(decoded(shot), [link])
                    self.assertEqual(self.js(
                        "return document.querySelectorAll('#answers-page svg').length"), 0)
                    continue
                # On paper: the sheet's first page, printed and scanned at
                # a photocopier's resolution; the answers carry no code.
                pdf = self.print_pdf()
                self.assertEqual(decoded(self.page_png(pdf, 1)), [link])
                self.assertEqual(decoded(self.page_png(pdf, 2)), [])
        if ENGINE == "chromium":
            # No address: the sheet carries no code at all.
            self.type_address("")
            self.assertEqual(decoded(self.page_png(self.print_pdf(), 1)), [])

    @devtools
    def test_the_sheet_has_the_series_on_page_one_and_its_answers_on_page_two(self):
        for (level, code), problems in sorted(SERIES.items()):
            with self.subTest(level=level, code=code):
                self.open_file(f"?niveau={level}&serie={code}")
                self.type_address("https://ent.example.fr/tolverane.html")
                pdf = self.print_pdf()
                info = run("pdfinfo", pdf)
                self.assertRegex(info, r"Pages:\s+2\n")
                self.assertRegex(info, r"Page size:.* pts \(A4\)\n")
                first, second = (run("pdftotext", "-raw", "-f", str(p), "-l", str(p), pdf, "-")
                                 for p in (1, 2))
                name = self.el("level").find_element(By.CSS_SELECTOR, "option:checked").text
                for text in (first, second):
                    self.assertIn(f"Niveau : {name}. Série {code}.", " ".join(text.split()))
                self.assertIn("Nom et prénom :", first)
                self.assertIn("Corrigé", second)
                self.assertNotIn("Corrigé", first)
                # Page one: each problem's known numbers in box order, the
                # one to fill missing; page two: all four.
                self.assertEqual(numbers(first), asked(problems))
                self.assertEqual(numbers(second), answered(problems))

    @devtools
    def test_two_versions_seat_neighbours_apart(self):
        self.open_file("?niveau=cm1&serie=K7QD")
        address = "https://ent.example.fr/tolverane.html"
        self.type_address(address)
        self.el("versions").click()
        pdf = self.print_pdf()
        self.assertRegex(run("pdfinfo", pdf), r"Pages:\s+3\n")
        a, b, answers = (run("pdftotext", "-raw", "-f", str(p), "-l", str(p), pdf, "-")
                         for p in (1, 2, 3))
        self.assertIn("Série K7QD. Version A.", " ".join(a.split()))
        self.assertIn("Série K7QDB. Version B.", " ".join(b.split()))
        listed = SERIES[("cm1", "K7QD")]
        self.assertEqual(numbers(a), asked(listed))
        answers_a, answers_b = answers.split("Version B, série K7QDB")
        self.assertIn("Version A, série K7QD", answers_a)
        self.assertEqual(numbers(answers_a), answered(listed))
        # Version B: another series, answered on the same page, each of its
        # problems an equality with one number missing on the pupils' page.
        asked_b, answered_b = numbers(b), numbers(answers_b)
        self.assertEqual(sorted(answered_b), list(range(1, 11)))
        self.assertNotEqual(answered_b, answered(listed))
        for q, (n1, d1, n2, d2) in answered_b.items():
            self.assertEqual(n1 * d2, n2 * d1, f"B {q}")
            self.assertTrue(any(answered_b[q][:i] + answered_b[q][i + 1:] == asked_b[q]
                                for i in range(4)), f"B {q}")
        # Each version's page carries its own series' QR code.
        self.assertEqual(decoded(self.page_png(pdf, 1)), [f"{address}?niveau=cm1&serie=K7QD"])
        self.assertEqual(decoded(self.page_png(pdf, 2)), [f"{address}?niveau=cm1&serie=K7QDB"])
        self.assertEqual(decoded(self.page_png(pdf, 3)), [])
        # A code of six has no longer one after it: no versions to offer.
        self.open_file("?niveau=cm2&serie=M4PX9W")
        self.assertFalse(self.el("versions").is_displayed())

    def test_two_versions_laid_out_for_print_on_the_screen(self):
        # What any engine shows of the printed sheet: the settings gone, a
        # page each, each version's own problems and its own QR code.
        self.open_file("?niveau=cm1&serie=K7QD")
        address = "https://ent.example.fr/fichier.php?id=42"
        self.type_address(address)
        self.el("versions").click()
        self.print_on_screen()
        self.assertFalse(self.el("settings").is_displayed())
        pages = self.d.find_elements(By.CSS_SELECTOR, "#sheet .sheet-page")
        self.assertEqual(len(pages), 3)
        self.assertEqual([self.js("return getComputedStyle(arguments[0]).breakBefore", p)
                          for p in pages], ["auto", "page", "page"])
        a, b, answers = (self.js("return arguments[0].innerText", p) for p in pages)
        self.assertIn("Série K7QD. Version A.", " ".join(a.split()))
        self.assertIn("Série K7QDB. Version B.", " ".join(b.split()))
        listed = SERIES[("cm1", "K7QD")]
        self.assertEqual(numbers(a), asked(listed))
        answers_a, answers_b = answers.split("Version B, série K7QDB")
        self.assertEqual(numbers(answers_a), answered(listed))
        self.assertEqual(numbers(answers_b), answered(
            [([int(n) for n in p["boxes"]], p["hidden"])
             for p in self.js("return teacher.series('cm1', 'K7QDB')")]))
        shot = os.path.join(self.scratch, "version.png")
        for page, code in zip(pages, ("K7QD", "K7QDB")):
            self.browser.element_png(page.find_element(By.CSS_SELECTOR, ".qr"), shot)
            self.assertEqual(decoded(shot), [f"{address}&niveau=cm1&serie={code}"])

    @devtools
    def test_the_sheet_is_black_and_white_and_whole_on_a4(self):
        self.open_file("?niveau=cm2&serie=M4PX9W")
        self.type_address("https://ent.example.fr/tolverane.html")
        pdf = self.print_pdf()
        for page in (1, 2):
            with self.subTest(page=page):
                prefix = os.path.join(self.scratch, f"grey-{page}")
                run("pdftoppm", "-r", "50", "-f", str(page), "-l", str(page), "-singlefile",
                    pdf, prefix)
                width, height, pixels = read_ppm(prefix + ".ppm")
                # No colour anywhere, and nothing drawn near the paper's edge,
                # where a printer cuts (the page's margin is 14 mm).
                edge = round(width * 12 / 210)
                colour = drawn = 0
                for y in range(height):
                    for x in range(width):
                        r, g, b = pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
                        colour += max(r, g, b) - min(r, g, b) > 16
                        drawn += ((x < edge or y < edge or x >= width - edge
                                   or y >= height - edge) and min(r, g, b) < 250)
                self.assertEqual(colour, 0, "colour on the sheet")
                self.assertEqual(drawn, 0, "drawn near the paper's edge")
                # Something is drawn: the page is not blank.
                self.assertGreater(sum(1 for v in pixels[::3] if v < 128), 1000)

    def test_the_address_is_read_as_the_pupils_page_reads_it(self):
        # Every row of the pupils' page's table, and values far too long.
        for query, (level, code) in NOT_UNDERSTOOD + UNDERSTOOD + LONG:
            with self.subTest(query=query[:80]):
                self.open_file(query)
                self.assertEqual(self.el("level").get_attribute("value"), level)
                self.assertRegex(self.code(), r"^[2-9A-HJKMNP-Z]{4}$|^" + (code or "$"))
                if code:
                    self.assertEqual(self.code(), code)
                note = self.el("link-note")
                if (query, (level, code)) in UNDERSTOOD:
                    self.assertFalse(note.is_displayed())
                else:
                    self.assertTrue(note.is_displayed())
                    self.assertEqual(note.text, LINK_NOT_UNDERSTOOD)
                self.assertEqual(self.js("return document.querySelectorAll("
                                         "'#injected, main b, main i').length"), 0)

    def test_two_versions_show_both_links_each_named(self):
        self.open_file("?niveau=cm1&serie=K7QD")
        address = "https://ent.example.fr/fichier.php?id=42#doc"
        self.type_address(address)
        self.assertFalse(self.el("qr-figure-b").is_displayed())
        self.el("versions").click()
        a = "https://ent.example.fr/fichier.php?id=42&niveau=cm1&serie=K7QD#doc"
        b = "https://ent.example.fr/fichier.php?id=42&niveau=cm1&serie=K7QDB#doc"
        self.assertEqual(self.el("link").get_attribute("value"), a)
        self.assertEqual(self.d.find_element(By.CSS_SELECTOR, "label[for=link]").text,
                         "Lien pour les élèves (version A)")
        self.assertEqual(self.el("qr-caption").text, "Version A : " + a)
        self.assertEqual(self.el("qr-caption-b").text, "Version B : " + b)
        for figure, link in (("qr", a), ("qr-b", b)):
            shot = os.path.join(self.scratch, f"{figure}.png")
            self.browser.element_png(self.el(figure), shot)
            self.assertEqual(decoded(shot), [link])
        if os.environ.get("TOLVERANE_SHOTS"):
            self.d.save_screenshot(os.path.join(os.environ["TOLVERANE_SHOTS"],
                                                "teacher-two-versions.png"))
        self.el("versions").click()
        self.assertFalse(self.el("qr-figure-b").is_displayed())
        self.assertEqual(self.el("qr-caption").text, a)

    def test_a_screen_reader_hears_the_changes_the_reason_and_the_problems(self):
        self.open_file("?niveau=cm1&serie=K7QD")
        said = self.el("said")
        self.assertEqual(said.get_attribute("role"), "status")
        self.assertEqual(self.js("return arguments[0].textContent", said), "")
        # With no address, the code alone.
        self.el("redraw").click()
        self.assertEqual(self.js("return arguments[0].textContent", said),
                         f"Code de la série : {' '.join(self.code())}.")
        self.type_address("https://ent.example.fr/t.html")
        self.el("redraw").click()
        code = self.code()
        self.assertEqual(self.js("return arguments[0].textContent", said),
                         f"Code de la série : {' '.join(code)}. Nouveau lien : "
                         f"https://ent.example.fr/t.html?niveau=cm1&serie={code}")
        self.d.find_element(By.CSS_SELECTOR, "#level option[value='6e']").click()
        self.assertTrue(self.js("return arguments[0].textContent", said).endswith(
            f"?niveau=6e&serie={code}"))
        # The sheet's problems, spoken with their fractions and the empty box.
        self.open_file("?niveau=cm1&serie=K7QD")
        spoken = self.js(SHEET_HEARD)
        for answered_too, names in zip((False, True), spoken):
            self.assertEqual(names, [spoken_problem(q + 1, boxes, hidden, answered_too)
                                     for q, (boxes, hidden) in enumerate(SERIES[("cm1", "K7QD")])])
        # One series each: no sheet, and "Imprimer la feuille" says why, in
        # reach of Tab, when heard and when pressed.
        self.el("each").click()
        button = self.el("print")
        self.assertEqual(button.get_attribute("aria-disabled"), "true")
        reason = self.el("print-help").text
        self.assertIn("La même série pour toute la classe", reason)
        self.assertEqual(self.js("return arguments[0].getAttribute('aria-describedby')", button),
                         "print-help")
        self.el("link").click()
        self.assertEqual(self.tab_through(1), ["print"])
        self.browser.press(Keys.ENTER)
        # Heard, not seen: WebKit's driver gives no text for it.
        self.assertEqual(self.js("return arguments[0].textContent", self.el("said")), reason)

    @devtools
    def test_the_controls_are_labelled(self):
        self.open_file("?niveau=cm1&serie=K7QD")
        self.d.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        document = self.d.execute_cdp_cmd("DOM.getDocument", {"depth": -1})["root"]
        ids = {}

        def walk(node):
            attributes = node.get("attributes", [])
            if "id" in attributes[::2]:
                ids[node["backendNodeId"]] = attributes[attributes[::2].index("id") * 2 + 1]
            for child in node.get("children", []):
                walk(child)
        walk(document)
        found = {}
        for node in nodes:
            element_id = ids.get(node.get("backendDOMNodeId"))
            if element_id and not node.get("ignored"):
                found[element_id] = (node["role"]["value"], node.get("name", {}).get("value", ""))
        self.assertEqual({k: found.get(k) for k in [
            "level", "same", "each", "redraw", "versions", "address", "link", "copy",
            "print"]}, {
            "level": ("combobox", "Niveau"),
            "same": ("radio", "La même série pour toute la classe"),
            "each": ("radio", "Une série différente pour chaque élève"),
            "redraw": ("button", "Tirer un autre code"),
            "versions": ("checkbox",
                         "Deux versions, A et B, pour que deux voisins n'aient pas les mêmes problèmes"),
            "address": ("textbox", "Adresse de la page des élèves"),
            "link": ("textbox", "Lien pour les élèves"),
            "copy": ("button", "Copier le lien"),
            "print": ("button", "Imprimer la feuille"),
        })

    def test_the_controls_work_from_the_keyboard(self):
        self.open_file("?niveau=cm1&serie=K7QD")
        # With the keyboard alone: through every control in order (no link
        # to copy yet), a new code, an address typed, the link copied, one
        # series each, another level.
        self.js("document.activeElement.blur()")
        self.assertEqual(self.tab_through(8), ["level", "language", "same", "redraw", "versions",
                                               "address", "link", "print"])
        self.assertEqual(self.tab_through(4, back=True)[-1], "redraw")
        before = self.code()
        self.browser.press(Keys.SPACE)
        self.assertNotEqual(self.code(), before)
        self.assertEqual(self.tab_through(1), ["versions"])
        self.browser.press(Keys.SPACE)
        self.assertEqual(len(self.d.find_elements(By.CSS_SELECTOR, "#sheet .sheet-page")), 3)
        self.browser.press(Keys.SPACE)
        self.assertEqual(len(self.d.find_elements(By.CSS_SELECTOR, "#sheet .sheet-page")), 2)
        self.browser.press(Keys.TAB)
        self.browser.press("https://ent.example.fr/t.html")
        self.assertEqual(self.el("link").get_attribute("value"),
                         f"https://ent.example.fr/t.html?niveau=cm1&serie={self.code()}")
        self.assertEqual(self.tab_through(2), ["link", "copy"])
        self.browser.press(Keys.ENTER)
        self.wait_until(lambda: self.el("copied").text, "copying said nothing")
        self.assertEqual(self.tab_through(5, back=True)[-1], "same")
        self.browser.press(Keys.ARROW_DOWN)
        self.assertTrue(self.el("each").is_selected())
        self.assertEqual(self.el("link").get_attribute("value"),
                         "https://ent.example.fr/t.html?niveau=cm1")
        self.assertEqual(self.tab_through(2, back=True), ["language", "level"])
        self.browser.press(Keys.ARROW_DOWN)
        self.assertEqual(self.el("level").get_attribute("value"), "cm2")
        self.assertEqual(self.el("link").get_attribute("value"),
                         "https://ent.example.fr/t.html?niveau=cm2")

    def tab_through(self, count, back=False):
        """The ids focused by `count` presses of Tab (Shift+Tab when `back`)."""
        focused = []
        for _ in range(count):
            self.browser.press(Keys.TAB, shift=back)
            focused.append(self.js("return document.activeElement.id"))
        return focused


class RoundTrip(Waiting):
    """The link, opened, plays its level and code: the pupils' first problem
    is the listed one. From the site (the address is the site's own) and from
    the single file beside a host that serves the pupils' page."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tolverane en ligne ")
        shutil.copytree(SITE, os.path.join(cls.folder, "site"))
        shutil.copy(PAGE, os.path.join(cls.folder, "tolverane.html"))
        cls.host = host.Host(cls.folder).start()
        cls.browser = browser.shared(ENGINE)
        cls.d = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.host.stop()
        shutil.rmtree(cls.folder)

    def settings_to_link(self, url, address=None):
        self.d.get(url)
        self.wait_until(lambda: self.d.execute_script(
            "return !document.getElementById('form').hidden"), "the teacher's page did not start")
        if address is not None:
            box = self.d.find_element(By.ID, "address")
            box.clear()
            box.send_keys(address)
        return self.d.find_element(By.ID, "link").get_attribute("value")

    def first_problem(self, link):
        """The four boxes of the first problem the pupils' page shows for the
        link, once a series is started (if the page waits for that)."""
        self.d.get(link)
        self.wait_until(lambda: self.d.execute_script(
            "return document.documentElement.dataset.ready === 'true'"),
            "the pupils' page did not start")
        start = self.d.find_element(By.ID, "Button1")
        if start.is_displayed():
            start.click()
        self.wait_until(lambda: any(self.d.find_element(By.ID, f"Edit{b}").get_attribute("value")
                                    for b in range(1, 5)), "no problem shown")
        return [self.d.find_element(By.ID, f"Edit{b}").get_attribute("value") for b in range(1, 5)]

    def expected_first(self, level, code):
        boxes, hidden = SERIES[(level, code)][0]
        return ["" if i == hidden else str(n) for i, n in enumerate(boxes)]

    def test_from_the_site(self):
        for level, code in [("cm1", "K7QD"), ("6e", "23ZZ")]:
            with self.subTest(level=level, code=code):
                url = self.host.url("site/enseignant.html") + f"?niveau={level}&serie={code}"
                link = self.settings_to_link(url)
                self.assertEqual(link, self.host.url("site/") + f"?niveau={level}&serie={code}")
                self.assertEqual(self.first_problem(link), self.expected_first(level, code))

    def test_version_b_from_the_site(self):
        self.settings_to_link(self.host.url("site/enseignant.html") + "?niveau=6e&serie=23ZZ")
        self.d.find_element(By.ID, "versions").click()
        link = self.d.execute_script(
            "return document.querySelectorAll('#sheet .link-text')[1].textContent")
        self.assertEqual(link, self.host.url("site/") + "?niveau=6e&serie=23ZZB")
        first = self.d.execute_script("return teacher.series('6e', '23ZZB')[0]")
        self.assertEqual(self.first_problem(link),
                         ["" if i == first["hidden"] else b for i, b in enumerate(first["boxes"])])

    def test_from_addresses_as_digital_workspaces_give_them(self):
        # Each served, the pupils' page under an address with a query, an
        # encoded path, a fragment: the link opens the series it was made for.
        os.makedirs(os.path.join(self.folder, "ENT école", "classe 6e"))
        shutil.copy(PAGE, os.path.join(self.folder, "ENT école", "classe 6e", "fichier.html"))
        base = self.host.url("ENT école/classe 6e/fichier.html")
        other = base.replace("127.0.0.1", "localhost")
        end = "niveau=cm2&serie=M4PX9W"
        for address, expected in [
                (base + "?id=42&mode=eleve", base + "?id=42&mode=eleve&" + end),
                (base, base + "?" + end),
                (base + "?id=42#document", base + "?id=42&" + end + "#document"),
                (other + "?niveau=cm1&id=7", other + "?id=7&" + end)]:
            with self.subTest(address=address):
                link = self.settings_to_link(browser.file_url(TEACHER) + "?" + end, address)
                self.assertEqual(link, expected)
                print(f"{address} -> {link}", flush=True)
                self.assertEqual(self.first_problem(link), self.expected_first("cm2", "M4PX9W"))
                self.assertEqual(self.d.find_elements(By.ID, "link-note"), [])

    def test_from_the_single_file(self):
        address = self.host.url("tolverane.html")
        link = self.settings_to_link(browser.file_url(TEACHER) + "?niveau=cm2&serie=M4PX9W",
                                     address)
        self.assertEqual(link, address + "?niveau=cm2&serie=M4PX9W")
        self.assertEqual(self.first_problem(link), self.expected_first("cm2", "M4PX9W"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
