#!/usr/bin/env python3
"""Serves the web site on one address, with the types browsers insist on
for WebAssembly and the manifest, and takes the editor's saves of level
files into the checkout's content folder (save.py says which).

    python3 tools/web/serve.py DIST_DIR HOST PORT [CONTENT_DIR]
"""
import functools
import http.server
import json
import os
import sys

import save

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")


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

    def do_PUT(self):
        host, port = self.server.server_address[:2]
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            return self.answer(411, "refused: a save needs its Content-Length")
        if length < 0 or length > save.MAX_BODY:
            return self.answer(413, f"refused: a level file is at most {save.MAX_BODY} bytes")
        body = self.rfile.read(length)
        try:
            message = save.save(self.server.content, self.path, self.headers, body, host, port)
        except save.Refused as refused:
            return self.answer(refused.status, str(refused))
        except OSError as e:
            return self.answer(500, f"the file could not be written: {e.strerror}")
        self.answer(200, message)

    def answer(self, status, message):
        data = json.dumps({"message": message}).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def end_headers(self):
        # The service worker decides what is cached; the browser's own cache
        # must not keep an old build behind it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main(dist, host, port, content=CONTENT):
    handler = functools.partial(SiteHandler, directory=dist)
    with http.server.ThreadingHTTPServer((host, int(port)), handler) as server:
        server.content = content
        shown = "localhost" if host == "127.0.0.1" else host
        bound = server.server_address[1]  # port 0 asks for any free port
        print("Popshot is served at http://%s:%s/" % (shown, bound), flush=True)
        server.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    main(*sys.argv[1:])
