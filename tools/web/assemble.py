#!/usr/bin/env python3
"""Lays out the web site: the page (app/web), the programs Emscripten built
(the game's and the level editor's) and their content package; then stamps
it: a version made from the files' contents (in version.txt and the service
worker, which is told the game's files: the offline copy leaves the editor
out), and a brotli (.br) and a gzip (.gz) copy beside every file, for
servers that send files compressed.

    python3 tools/web/assemble.py BUILD_APP_DIR DIST_DIR
    python3 tools/web/assemble.py --restamp DIST_DIR   after editing a laid-out site
"""
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, "app", "web")
PROGRAM = ["popshot.js", "popshot.wasm", "popshot.data", "popshot.data.js", "popshot-editor.js", "popshot-editor.wasm"]
# The level editor's pages and program: a first visit to the game neither
# needs nor keeps them, and the editor is opened online (its saves go to the
# server anyway).
EDITOR_PREFIXES = ("editor", "popshot-editor.")
WORKER = "service-worker.js"
VERSION = "version.txt"
COMPRESSED = (".br", ".gz")


def lay_out(app_dir, dist):
    if os.path.isdir(dist):
        shutil.rmtree(dist)
    shutil.copytree(PAGE, dist, ignore=shutil.ignore_patterns(WORKER))
    for name in PROGRAM:
        source = os.path.join(app_dir, name)
        if not os.path.isfile(source):
            sys.exit("assemble: %s is missing; build the web preset first" % source)
        shutil.copy2(source, dist)


def site_files(dist):
    """The site's own files (not the stamp's), as paths relative to dist."""
    files = []
    for folder, _, names in os.walk(dist):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), dist).replace(os.sep, "/")
            if relative in (WORKER, VERSION) or relative.endswith(COMPRESSED):
                continue
            files.append(relative)
    return sorted(files)


def compress(path):
    # Debian's command-line compressors, at their strongest; gzip without
    # the name and time, so the same file always gives the same bytes.
    subprocess.run(["brotli", "--best", "--force", "--output=" + path + ".br", path], check=True)
    with open(path + ".gz", "wb") as out:
        subprocess.run(["gzip", "--best", "--no-name", "--stdout", path], check=True, stdout=out)


def stamp(dist):
    for folder, _, names in os.walk(dist):
        for name in names:
            if name.endswith(COMPRESSED):
                os.remove(os.path.join(folder, name))
    files = site_files(dist)
    digest = hashlib.sha256()
    for relative in files:
        with open(os.path.join(dist, relative), "rb") as f:
            digest.update(relative.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:16]
    with open(os.path.join(dist, VERSION), "w") as f:
        f.write(version + "\n")

    game = [name for name in files if not os.path.basename(name).startswith(EDITOR_PREFIXES)]
    cached = ["./"] + ["./" + name for name in game + [VERSION]]
    with open(os.path.join(PAGE, WORKER)) as f:
        worker = f.read()
    worker = worker.replace("@SITE_VERSION@", version)
    worker = worker.replace("@SITE_FILES@", ", ".join(json.dumps(name) for name in cached))
    with open(os.path.join(dist, WORKER), "w") as f:
        f.write(worker)

    everything = [os.path.join(dist, name) for name in files + [VERSION, WORKER]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(compress, everything))
    return version


def main(args):
    if len(args) == 2 and args[0] == "--restamp":
        dist = args[1]
        if not os.path.isfile(os.path.join(dist, "index.html")):
            sys.exit("assemble: %s holds no site (no index.html)" % dist)
    elif len(args) == 2:
        dist = args[1]
        lay_out(args[0], dist)
    else:
        sys.exit(__doc__)
    version = stamp(dist)
    print("web site written to %s (version %s)" % (dist, version))


if __name__ == "__main__":
    main(sys.argv[1:])
