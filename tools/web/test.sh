#!/usr/bin/env bash
# Builds the web version and plays it in headless Chromium as a touch phone
# (tests/web). Called by tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/web.sh
cd tests/web
# The versions pinned by the lock file, once.
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 .
