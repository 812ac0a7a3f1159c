"""A web host on 127.0.0.1 that can be stopped and started again on the same
port, so that the origin stays the same (a service worker and its cache belong
to it), and that notes every request it receives. For the site's tests and
figures; the page's own tests use browser.web_server."""

import functools
import http.server
import threading
import urllib.parse


class Host:
    def __init__(self, directory):
        self.directory = directory
        self.port = 0
        self.server = None
        # (method, path decoded, status) of every request, in order.
        self.requests = []

    def start(self):
        host = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_request(self, code="-", size="-"):
                host.requests.append((self.command, urllib.parse.unquote(self.path), int(code)))

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=self.directory)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return self

    def stop(self):
        """Nothing answers on the port any more, as when the network is gone."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/" + urllib.parse.quote(path)
