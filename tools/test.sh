#!/usr/bin/env bash
# Sets up the machine, builds Popshot and runs the whole test suite.
#   bash tools/test.sh           optimised build and the web build in a
#                                browser (the README's test command)
#   bash tools/test.sh asan      address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
if [ "$preset" = release ]; then bash tools/setup.sh web; else bash tools/setup.sh; fi
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
# Every header on its own, with only its module's include path, and the
# benchmarks, which a plain build leaves out.
if [ "$preset" = release ]; then cmake --build --preset release -j "$jobs" --target check_headers benchmarks; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The rendering tests draw with Mesa's software rasteriser in a virtual screen.
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1080x1920x24" ctest --preset "$preset" -j "$jobs"
if [ "$preset" = release ]; then
  bash tools/web/test.sh
fi
