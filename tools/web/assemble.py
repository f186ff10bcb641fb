#!/usr/bin/env python3
"""Lays out the web site: the page (app/web), the program Emscripten built
and its content package, with the service worker told the site's files and
a version made from their contents.

    python3 tools/web/assemble.py BUILD_APP_DIR DIST_DIR
"""
import hashlib
import json
import os
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, "app", "web")
PROGRAM = ["popshot.js", "popshot.wasm", "popshot.data"]


def main(app_dir, dist):
    if os.path.isdir(dist):
        shutil.rmtree(dist)
    shutil.copytree(PAGE, dist, ignore=shutil.ignore_patterns("service-worker.js"))
    for name in PROGRAM:
        source = os.path.join(app_dir, name)
        if not os.path.isfile(source):
            sys.exit("assemble: %s is missing; build the web preset first" % source)
        shutil.copy2(source, dist)

    files, digest = [], hashlib.sha256()
    for folder, _, names in sorted(os.walk(dist)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, dist).replace(os.sep, "/")
            files.append("./" + relative)
            with open(path, "rb") as f:
                digest.update(relative.encode() + b"\0" + f.read())
    files.insert(0, "./")

    with open(os.path.join(PAGE, "service-worker.js")) as f:
        worker = f.read()
    worker = worker.replace("@SITE_VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@SITE_FILES@", ", ".join(json.dumps(name) for name in files))
    with open(os.path.join(dist, "service-worker.js"), "w") as f:
        f.write(worker)
    print("web site written to", dist)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
