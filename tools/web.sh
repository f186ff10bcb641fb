#!/usr/bin/env bash
# Builds the web version of Popshot into build/web/dist/, a self-contained
# site (index.html, the program, its content package, the web app manifest,
# icons, a service worker and version.txt, each file with a .br and a .gz
# copy beside it) that any static file server can serve (docs/web.md), with
# the level editor, editor.html and its own program, beside index.html.
#   bash tools/web.sh                            set up what is missing, build
#   bash tools/web.sh serve [PORT] [--host ADDR] build if needed, serve on 127.0.0.1:8080; the
#                                                editor's saves go into content/ (tools/web/save.py)
set -euo pipefail
cd "$(dirname "$0")/.."

build_site() {
  bash tools/setup.sh web
  export NODE_PATH=/usr/share/nodejs
  local deps
  deps="$(bash tools/web/deps.sh)"
  cmake --preset web -DPOPSHOT_WEB_DEPS="$deps" >/dev/null
  cmake --build --preset web -j "$(nproc)"
  python3 tools/web/assemble.py build/web/cmake/app build/web/dist
}

case "${1:-build}" in
  build) build_site ;;
  serve)
    shift
    port=8080
    host=127.0.0.1
    while [ $# -gt 0 ]; do
      case "$1" in
        --host) host="${2:?--host needs an address}"; shift 2 ;;
        [0-9]*) port="$1"; shift ;;
        *) echo "web.sh serve: unknown argument '$1' (expected PORT or --host ADDR)" >&2; exit 2 ;;
      esac
    done
    [ -f build/web/dist/index.html ] || build_site
    exec python3 tools/web/serve.py build/web/dist "$host" "$port"
    ;;
  *) echo "usage: bash tools/web.sh [serve [PORT] [--host ADDR]]" >&2; exit 2 ;;
esac
