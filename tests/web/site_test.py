"""The installable site played as a pupil would, from a host on 127.0.0.1 that
serves it in a folder with spaces and accents: installable with its icons,
played in full with the host stopped after one visit, a new version taken on
the second visit after the host has it, and nothing asked of anyone else.

Usage: site_test.py chromium|webkit http [unittest arguments]
The site is taken from $TOLVERANE_SITE, and a next version of it made from the
single file $TOLVERANE_PAGE by $TOLVERANE_CMAKE -P $TOLVERANE_SITE_SCRIPT."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import browser
import host
import levels
from page_test import ENGINE, PAGE, Page
from french import RIGHT, SERIES, WRONG, score

SITE = os.environ["TOLVERANE_SITE"]
SITE_SCRIPT = os.environ["TOLVERANE_SITE_SCRIPT"]
CMAKE = os.environ["TOLVERANE_CMAKE"]

# Every cache of the origin, with the addresses each holds.
CACHES = """
    var done = arguments[arguments.length - 1];
    caches.keys().then(function (keys) {
        return Promise.all(keys.map(function (key) {
            return caches.open(key).then(function (cache) { return cache.keys(); })
                .then(function (requests) {
                    return [key, requests.map(function (r) { return r.url; }).sort()];
                });
        }));
    }).then(done, function (e) { done(String(e)); });"""

# An image's size, how many of its pixels are not opaque, and how many outside
# the central circle of 80 % differ from its corner.
IMAGE = """
    var src = arguments[0], done = arguments[arguments.length - 1];
    var image = new Image();
    image.onerror = function () { done(null); };
    image.onload = function () {
        var side = image.naturalWidth, canvas = document.createElement('canvas');
        canvas.width = side;
        canvas.height = image.naturalHeight;
        var g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        var data = g.getImageData(0, 0, canvas.width, canvas.height).data;
        var see = 0, outside = 0, r = 0.4 * side, c = side / 2;
        for (var y = 0; y < canvas.height; y++) {
            for (var x = 0; x < side; x++) {
                var i = (y * side + x) * 4;
                if (data[i + 3] !== 255) see++;
                var dx = x + 0.5 - c, dy = y + 0.5 - c;
                // Edges drawn blue on the same blue may be off by a shade.
                if (dx * dx + dy * dy > r * r && (Math.abs(data[i] - data[0]) > 8 ||
                        Math.abs(data[i + 1] - data[1]) > 8 ||
                        Math.abs(data[i + 2] - data[2]) > 8)) outside++;
            }
        }
        done({width: side, height: image.naturalHeight, seeThrough: see, drawnOutside: outside});
    };
    image.src = src;"""


class Site(Page):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tolverane site ")
        cls.host = host.Host(cls.folder).start()
        cls.browser = browser.Browser(ENGINE, network_log=ENGINE == "chromium")
        cls.d = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.host.stop()
        shutil.rmtree(cls.folder)

    def publish(self, path):
        """The built site, copied where the host serves it; each test has a
        path of its own, so a service worker and a cache of its own."""
        self.path = path
        shutil.copytree(SITE, os.path.join(self.folder, path))
        self.files = sorted(os.listdir(os.path.join(self.folder, path)))
        self.host.requests.clear()
        if ENGINE == "chromium":
            self.d.get_log("performance")

    def url(self, name=""):
        return self.host.url(self.path + name)

    def wait_until(self, condition, what, seconds=30):
        if not browser.until(condition, seconds):
            self.fail(what)

    def caches(self):
        """This copy's caches, by name, with the addresses each holds."""
        every = self.d.execute_async_script(CACHES)
        self.assertIsInstance(every, list, every)
        # Nothing but copies of the site is kept on the origin.
        self.assertEqual([k for k, _ in every if not k.startswith("tolverane " + self.host.url())],
                         [])
        return {k: urls for k, urls in every if k.startswith("tolverane " + self.url())}

    def kept(self):
        """The one cache of this copy, once the service worker controls the
        page and has stored all of it; its name."""
        stored = [f for f in self.files if f != "sw.js"]
        want = sorted(self.url(f) for f in stored)

        def done():
            if not self.js("return !!navigator.serviceWorker.controller"):
                return False
            found = list(self.caches().items())
            return len(found) == 1 and found[0][1] == want
        self.wait_until(done, f"the site was not kept whole: {self.caches()}")
        return next(iter(self.caches()))

    def visit(self, reload=False):
        if reload:
            self.d.refresh()
        else:
            self.d.get(self.url())
        self.open_wait()

    def open_wait(self):
        self.wait_until(lambda: self.js(
            "return document.documentElement.dataset.ready === 'true'"),
            "the page did not become ready", 10)

    def version(self):
        return self.js("return document.documentElement.dataset.version || null")

    def play_a_series(self):
        self.el("Button1").click()
        for question in range(10):
            right = question % 3 == 0
            self.play_typed(right)
            self.expect_notice(RIGHT if right else WRONG, "return")
            if not right and question < 9:
                self.el("Button2").click()
        self.expect_notice(score(4))

    def make_next_version(self):
        """The page with one change, made into the site by the build's own
        script, in place on the host."""
        with open(PAGE, encoding="utf-8") as f:
            page = f.read()
        changed = page.replace('<html lang="fr">', '<html lang="fr" data-version="2">', 1)
        self.assertNotEqual(changed, page)
        with tempfile.TemporaryDirectory() as scratch:
            source = os.path.join(scratch, "tolverane.html")
            with open(source, "w", encoding="utf-8") as f:
                f.write(changed)
            subprocess.run([CMAKE, f"-DPAGE={source}",
                            f"-DSOURCE={os.path.join(os.path.dirname(SITE_SCRIPT), 'site')}",
                            f"-DSITE={os.path.join(self.folder, self.path)}", "-P", SITE_SCRIPT],
                           check=True)

    def assertOnlyOwnRequests(self):
        """The host was asked only for the site's own files, and (in Chromium)
        the browser asked nothing of anyone else."""
        asked = {path for _, path, _ in self.host.requests}
        own = {"/" + self.path} | {"/" + self.path + f for f in self.files}
        self.assertLessEqual(asked, own)
        self.assertTrue(all(status in (200, 304) for _, _, status in self.host.requests),
                        self.host.requests)
        if ENGINE == "chromium":
            origin = self.host.url()
            urls = [json.loads(entry["message"])["message"]["params"]["request"]["url"]
                    for entry in self.d.get_log("performance")
                    if '"Network.requestWillBeSent"' in entry["message"]]
            self.assertTrue(urls)
            self.assertEqual([u for u in urls if not u.startswith((origin, "data:"))], [])

    def test_kept_offline_after_one_visit_and_updated_on_the_second_after_a_change(self):
        self.publish("classe de 5e/tolvérane/")
        self.visit()
        old = self.kept()
        # With no host at all, a reload plays a whole series.
        self.host.stop()
        try:
            self.visit(reload=True)
            self.assertTrue(self.js("return !!navigator.serviceWorker.controller"))
            self.play_a_series()
            self.assertEqual(self.caches(), {old: self.caches()[old]})
            # The host has a new version: the first visit shows the one kept
            # and takes the new one, the second shows it.
            self.make_next_version()
        finally:
            self.host.start()
        self.visit()
        self.assertIsNone(self.version())
        self.wait_until(lambda: list(self.caches()) not in ([old], []),
                        "the new version was not taken")
        new = self.kept()
        self.assertNotEqual(new, old)
        self.visit()
        self.assertEqual(self.version(), "2")
        self.el("Button1").click()
        self.play_typed(True)
        self.expect_notice(RIGHT)
        self.assertOnlyOwnRequests()

    def test_a_link_plays_its_level_and_code_online_and_kept_offline(self):
        self.publish("classe de CM2/")
        table = levels.expected_series()
        # Offline, a link never opened before is served the page kept.
        for (level, code, expected), online in ((table[1], True), (table[5], False)):
            with self.subTest(level=level, code=code, online=online):
                if not online:
                    self.kept()
                    self.host.stop()
                try:
                    self.d.get(self.url() + f"?niveau={level}&serie={code}")
                    self.open_wait()
                    self.assertIsNone(self.note())
                    self.assertEqual(self.first_problems(10), expected)
                    self.expect_notice(f"{score(10)}\n{SERIES} {code}")
                finally:
                    if not online:
                        self.host.start()

    def test_installable_with_its_icons_and_nothing_kept_from_a_file(self):
        self.publish("autre dossier/tolvérane élèves/")
        self.visit()
        if ENGINE == "chromium":
            errors = None
            for _ in range(50):
                errors = self.d.execute_cdp_cmd("Page.getInstallabilityErrors", {})
                if not errors["installabilityErrors"]:
                    break
                time.sleep(0.2)
            self.assertEqual(errors["installabilityErrors"], [])
            manifest = self.d.execute_cdp_cmd("Page.getAppManifest", {})
            self.assertEqual(manifest["url"], self.url("manifest.json"))
            self.assertEqual(manifest["errors"], [])
        with open(os.path.join(SITE, "manifest.json"), encoding="utf-8") as f:
            manifest = json.load(f)
        self.assertEqual({k: manifest[k] for k in ("name", "lang", "display", "start_url",
                                                   "scope")},
                         {"name": "TOLVERANE", "lang": "fr", "display": "standalone",
                          "start_url": "./", "scope": "./"})
        icons = [(i["src"], i["sizes"], i.get("purpose", "any")) for i in manifest["icons"]]
        icons.append((self.js("return document.querySelector('link[rel=apple-touch-icon]')"
                              ".getAttribute('href')"), "180x180", "apple"))
        self.assertEqual(sorted(size for _, size, purpose in icons if purpose == "any"),
                         ["192x192", "512x512"])
        self.assertIn("maskable", [purpose for _, _, purpose in icons])
        for src, size, purpose in icons:
            with self.subTest(icon=src):
                self.assertNotIn("/", src)  # beside the page, wherever it is
                seen = self.d.execute_async_script(IMAGE, src)
                self.assertIsNotNone(seen, src)
                self.assertEqual(f"{seen['width']}x{seen['height']}", size)
                if purpose != "any":
                    # Cut to the system's shape: the whole square painted.
                    self.assertEqual(seen["seeThrough"], 0)
                if purpose == "maskable":
                    self.assertEqual(seen["drawnOutside"], 0)
                self.assertIn(("GET", "/" + self.path + src, 200), self.host.requests)
        self.kept()
        self.assertOnlyOwnRequests()
        # The site's page copied to a disk plays there, and keeps nothing.
        self.d.get(browser.file_url(os.path.join(self.folder, self.path, "index.html")))
        self.open_wait()
        self.el("Button1").click()
        self.play_typed(True)
        self.expect_notice(RIGHT)
        self.assertEqual(self.js("return navigator.serviceWorker ?"
                                 " navigator.serviceWorker.controller : null"), None)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
