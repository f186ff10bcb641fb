#!/usr/bin/env python3
"""Serves the web site on one address, with the types browsers insist on
for WebAssembly and the manifest.

    python3 tools/web/serve.py DIST_DIR HOST PORT
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def log_message(self, format, *args):
        pass  # one line a request would bury the address printed above

    def end_headers(self):
        # The service worker decides what is cached; the browser's own cache
        # must not keep an old build behind it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main(dist, host, port):
    handler = functools.partial(SiteHandler, directory=dist)
    with http.server.ThreadingHTTPServer((host, int(port)), handler) as server:
        shown = "localhost" if host == "127.0.0.1" else host
        bound = server.server_address[1]  # port 0 asks for any free port
        print("Popshot is served at http://%s:%s/" % (shown, bound), flush=True)
        server.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
