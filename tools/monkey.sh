#!/usr/bin/env bash
# Seeded random pointer input under the address and undefined-behaviour
# sanitizers: presses, drags and releases anywhere, result panel buttons
# included, across as many levels as come.
#   bash tools/monkey.sh [EVENTS]    100000 by default
# Fails on a crash or sanitizer report, anything on standard error, or an
# error line in the trace. BUILD_DIR picks another build folder (configured
# like the asan preset), SEED another seed, CONTENT another content folder.
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-100000}"
source tools/sanitized_run.sh
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"

status=0
"$build/app/popshot" --headless --monkey "$events" --seed "$seed" --data-dir "$work/data" \
    ${CONTENT:+--content "$CONTENT"} --trace "$trace" --record "$work/input.jsonl" \
    2>"$work/stderr.txt" || status=$?

fail=0
if (( status != 0 )); then echo "monkey: popshot exited with status $status"; fail=1; fi
if [[ -s "$work/stderr.txt" ]]; then
    echo "monkey: popshot wrote to standard error:"; head -n 60 "$work/stderr.txt"; fail=1
fi
errors="$(grep -c '"event":"log","level":"error"' "$trace" || true)"
if (( errors > 0 )); then
    echo "monkey: $errors error lines in the trace, the first:"; grep -m 5 '"event":"log","level":"error"' "$trace"; fail=1
fi
sent="$(wc -l <"$work/input.jsonl")"
outcomes="$(grep -c '"event":"game_finished"' "$trace" || true)"
wins="$(grep -c '"event":"game_finished","completed":true' "$trace" || true)"
games="$(grep -c '"event":"game_started"' "$trace" || true)"
last="$(tail -n 1 "$trace" | sed -E 's/^\{"t":([0-9.]+),"frame":([0-9]+).*/\1 s of game time, \2 frames/')"
echo "monkey: $sent events sent, $games games started, $outcomes outcomes ($wins won), $last, ${SECONDS}s"
if (( sent != events )); then echo "monkey: expected $events events"; fail=1; fi
if (( fail )); then echo "monkey: FAILED"; exit 1; fi
echo "monkey: passed"
