#!/usr/bin/env python3
"""Serves the web site on one address, with the types browsers insist on
for WebAssembly and the manifest, each file compressed as the browser
accepts it (the .br or .gz copy the build wrote beside it), and the
editor's saves of level files into the checkout's content folder (save.py
says which).

    python3 tools/web/serve.py DIST_DIR HOST PORT [CONTENT_DIR]
"""
import functools
import http.server
import json
import os
import sys
import urllib.parse

# The copies the build writes, by the name a request's Accept-Encoding uses.
ENCODINGS = {"br": ".br", "gzip": ".gz"}


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if quality > 0:
            accepted.add(name.strip().lower())
    if "*" in accepted:
        accepted.update(ENCODINGS)
    return accepted


import save  # noqa: E402  (beside this file)

CONTENT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".txt": "text/plain; charset=utf-8",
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

    def site_file(self):
        """The file of the site the request names, or None: only regular
        files inside the site's folder, whatever the path says."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            return None
        root = os.path.realpath(self.directory)
        full = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        if os.path.commonpath([root, full]) != root or not os.path.isfile(full):
            return None
        return full

    def send_head(self):
        full = self.site_file()
        if full is None or full.endswith(tuple(ENCODINGS.values())):
            self.send_error(404, "File not found")
            return None
        # The smallest copy the browser takes; a picture that compresses no
        # further goes as it is.
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        chosen, encoding = full, None
        for name, suffix in ENCODINGS.items():
            copy = full + suffix
            if name in accepted and os.path.isfile(copy) and os.path.getsize(copy) < os.path.getsize(chosen):
                chosen, encoding = copy, name
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        # One tag per file and encoding: a browser that has the copy asks
        # with it and is told "not modified" instead of downloading again.
        tag = '"%x-%x-%s"' % (stat.st_mtime_ns, stat.st_size, encoding or "identity")
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(full))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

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
