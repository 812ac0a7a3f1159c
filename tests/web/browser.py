"""The browsers the page is tested in, started clean for each run: headless
Chromium, or WebKit's MiniBrowser on a private display and bus (and the
accessibility bus when its tree is read); each on a session of its own, which
finds anything left running at the end. The page reached from file:// or from
a local web server on 127.0.0.1."""

import atexit
import contextlib
import functools
import http.server
import os
import subprocess
import sys
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

WEBKIT_BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from session import Session  # noqa: E402


def missing_number(values):
    """The number the empty box needs: a/b = c/d, three of the four texts given."""
    a, b, c, d = (int(v) if v else None for v in values)
    if a is None:
        return str(b * c // d)
    if b is None:
        return str(a * d // c)
    if c is None:
        return str(a * d // b)
    return str(b * c // a)


def until(condition, seconds=30):
    """Whether `condition` came to hold within `seconds`, asked every 0.1 s:
    the page's script runs in a busy machine's time."""
    for _ in range(int(seconds / 0.1)):
        if condition():
            return True
        time.sleep(0.1)
    return False


class Browser:
    def __init__(self, engine, accessible=False, network_log=False, min_font=None, flags=()):
        """`accessible`: WebKit gives its tree over an accessibility bus of its
        own; Chromium's is read through DevTools whatever this says.
        `network_log`: Chromium keeps its DevTools events, every request among
        them, for `driver.get_log("performance")`.
        `min_font`: Chromium's minimum font size, in pixels.
        `flags`: more of Chromium's command-line switches (a fake camera)."""
        if engine not in ("chromium", "webkit"):
            raise ValueError(engine)
        self.engine = engine
        # Headless Chromium needs no display, and no bus; WebKit needs both,
        # and starts a bus of its own when it is given none.
        webkit = engine == "webkit"
        self.session = Session(display="2400x1600x24" if webkit else None, bus=webkit,
                               accessibility=accessible and webkit)
        self.session.start()
        if engine == "chromium":
            from selenium.webdriver.chrome.service import Service
            options = webdriver.ChromeOptions()
            options.binary_location = "/usr/lib/chromium/chromium"
            for argument in ("--headless=new", "--no-sandbox", "--window-size=1200,900",
                             "--force-device-scale-factor=1", "--no-first-run",
                             "--disable-background-networking", "--disable-sync",
                             "--disable-component-update", "--disable-default-apps",
                             # A French pupil's browser: the page plays in the
                             # device's language when it is one of its own.
                             "--lang=fr-FR", *flags):
                options.add_argument(argument)
            if network_log:
                options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
            prefs = {"intl.accept_languages": "fr-FR,fr"}
            if min_font:
                prefs["webkit.webprefs.minimum_font_size"] = min_font
            options.add_experimental_option("prefs", prefs)
            self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                           options=options)
        else:
            from selenium.webdriver.webkitgtk.options import Options
            # WebKit takes the page's languages from the environment's.
            os.environ["LANGUAGE"] = "fr"
            options = Options()
            options.binary_location = WEBKIT_BROWSER
            options.add_argument("--automation")
            self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                              options=options)

    def quit(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        self.session.stop()

    def atspi_document(self):
        """The page's document in the browser's accessibility tree."""
        import pyatspi

        for _ in range(100):
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                application = desktop.getChildAtIndex(i)
                if application is None or application.name != "MiniBrowser":
                    continue
                found = pyatspi.findDescendant(
                    application, lambda n: n is not None and n.getRoleName() == "document web")
                if found is not None:
                    return found
            time.sleep(0.1)
        raise AssertionError("the page is not in WebKit's accessibility tree")

    def set_viewport(self, width, height):
        """Makes the page's viewport exactly this size, whatever the browser's
        own bars take."""
        d = self.driver
        if self.engine == "chromium":
            # Headless, the window may not outgrow its virtual screen.
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            return
        d.set_window_size(width + 100, height + 200)
        for _ in range(3):
            inner = d.execute_script("return [innerWidth, innerHeight]")
            outer = d.get_window_size()
            d.set_window_size(outer["width"] + width - inner[0],
                              outer["height"] + height - inner[1])
            time.sleep(0.1)
            if d.execute_script("return [innerWidth, innerHeight]") == [width, height]:
                return
        raise AssertionError(f"viewport {width}x{height} not reached: "
                             f"{d.execute_script('return [innerWidth, innerHeight]')}")

    def hold(self, key, repeats=5):
        """A key held down: pressed, repeated by the keyboard, released."""
        d = self.driver
        if self.engine == "chromium":
            code = {Keys.ENTER: ("Enter", "Enter", 13, "\r"), Keys.SPACE: (" ", "Space", 32, " ")}
            name, code_name, virtual, text = code[key]
            for i in range(repeats + 1):
                d.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": "keyDown", "key": name, "code": code_name, "text": text,
                    "windowsVirtualKeyCode": virtual, "autoRepeat": i > 0})
            d.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": "keyUp", "key": name, "code": code_name,
                "windowsVirtualKeyCode": virtual})
        else:
            # The X server's own auto-repeat, as a real keyboard gives.
            keysym = {Keys.ENTER: "Return", Keys.SPACE: "space"}[key]
            # There is no window manager: the browser's window is given the
            # keyboard by hand.
            subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "MiniBrowser",
                            "windowfocus", "--sync", "%1"], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["xdotool", "keydown", keysym], check=True)
            time.sleep(0.9 + 0.05 * repeats)
            subprocess.run(["xdotool", "keyup", keysym], check=True)
        time.sleep(0.2)

    def element_png(self, element, path):
        """A picture of what the element shows on the screen, as a PNG file.
        WebKitGTK's driver paints only the part of an element's picture that
        lies inside the element's rectangle turned upside down in the
        viewport, and leaves the rest black: there, the viewport is taken
        whole and the element cut out of it."""
        d = self.driver
        # Whole in the viewport: the drivers take no more than it shows.
        d.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
        if self.engine == "chromium":
            element.screenshot(path)
            return
        # Whole CSS pixels, within the viewport: WebKit's pixels here are CSS pixels.
        x, y, width, height = d.execute_script(
            "var r = arguments[0].getBoundingClientRect();"
            "var x = Math.max(0, Math.floor(r.left)), y = Math.max(0, Math.floor(r.top));"
            "return [x, y, Math.min(innerWidth, Math.ceil(r.right)) - x,"
            " Math.min(innerHeight, Math.ceil(r.bottom)) - y];", element)
        # WebKit may still show the place scrolled from: the screen is taken
        # until it stays the same.
        whole = path + ".viewport.png"
        shots = [None]
        for _ in range(20):
            d.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
            shots.append(d.get_screenshot_as_png())
            if shots[-1] == shots[-2]:
                break
        with open(whole, "wb") as f:
            f.write(shots[-1])
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", whole, "-vf",
                        f"crop={width}:{height}:{x}:{y}", path], check=True)
        os.remove(whole)

    def press(self, key, shift=False):
        actions = ActionChains(self.driver)
        if shift:
            actions.key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT)
        else:
            actions.send_keys(key)
        actions.perform()


_shared = {}


def shared(engine, accessible=False):
    """The suite's one browser of this kind, started when first asked for and
    quit when the suite's process ends, so that its test classes share it.
    WebKit gives its tree to an accessibility bus only when started so: that
    one is a browser of its own; Chromium's tree is read whatever this says."""
    key = (engine, accessible and engine == "webkit")
    if key not in _shared:
        _shared[key] = Browser(engine, accessible)
        atexit.register(_shared[key].quit)
    shared_browser = _shared[key]
    # A class before may have left another tab in front.
    handles = shared_browser.driver.window_handles
    shared_browser.driver.switch_to.window(handles[0])
    for extra in handles[1:]:
        shared_browser.driver.switch_to.window(extra)
        shared_browser.driver.close()
    shared_browser.driver.switch_to.window(handles[0])
    return shared_browser


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def web_server(directory):
    """Serves the folder on 127.0.0.1 only; yields the base URL."""
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


# True while the page is still handling a press. A press stays running while
# its notice is open, so an open notice counts as settled.
BUSY = ("document.documentElement.hasAttribute('data-busy') &&"
        " !document.getElementById('notice')")


def file_url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))
