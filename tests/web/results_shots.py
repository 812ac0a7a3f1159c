"""Pictures of the class's results for the teachers' guide, from the built
page in Chromium: a phone (390 x 844) reading the pupils' codes through the
fake camera, and the table of the class of 25 at a laptop's size.

Usage: results_shots.py DIR, the page taken from $TOLVERANE_TEACHER."""

import base64
import os
import sys
import unittest

FOLDER = os.path.abspath(sys.argv[1])

import browser  # noqa: E402
import class_results as school  # noqa: E402
from results_test import Reading  # noqa: E402


class Shots(Reading):
    def test_phone_and_table(self):
        self.open(kept=[])
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
        self.el("camera-button").click()
        self.wait_until(lambda: len(self.table()) >= 4, "nothing read", seconds=120)
        self.js("document.getElementById('results-title').scrollIntoView()")
        self.d.save_screenshot(os.path.join(FOLDER, "resultats-telephone.png"))
        self.el("camera-button").click()
        self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.open(kept=school.CLASS)
        self.browser.set_viewport(1366, 900)
        box = self.js("var r = document.getElementById('results').getBoundingClientRect();"
                      "return [r.x, r.y + scrollY, r.width, r.height]")
        shot = self.d.execute_cdp_cmd("Page.captureScreenshot", {
            "captureBeyondViewport": True,
            "clip": dict(zip(["x", "y", "width", "height"], box), scale=1)})
        with open(os.path.join(FOLDER, "resultats-tableau.png"), "wb") as f:
            f.write(base64.b64decode(shot["data"]))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "Shots.test_phone_and_table"], verbosity=2)
