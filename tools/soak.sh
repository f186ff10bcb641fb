#!/usr/bin/env bash
# A long bot run under the address and undefined-behaviour sanitizers.
#   bash tools/soak.sh [LEVELS]      300 levels by default
# Fails on a crash or sanitizer report, an error line in the trace, a run
# that stops short of LEVELS outcomes, or resident memory that keeps growing
# once the first levels are played. BUILD_DIR picks another build folder
# (configured like the asan preset), SEED another seed, CONTENT another
# content folder.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-300}"
source tools/sanitized_run.sh
# A small quarantine of freed memory, so resident memory tells the game's
# own growth rather than the sanitizer's filling up.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=16"

"$build/app/popshot" --headless --bot --levels "$levels" --seed "$seed" --data-dir "$work/data" \
    ${CONTENT:+--content "$CONTENT"} --trace "$trace" >"$work/report.txt" 2>"$work/stderr.txt" &
pid=$!
# VmRSS in kB every few seconds, with the outcomes seen so far.
first="" baseline="" last="" max=0
while kill -0 "$pid" 2>/dev/null; do
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
    if [[ -n "$rss" ]]; then
        outcomes="$(grep -c '"event":"game_finished"' "$trace" 2>/dev/null || true)"
        outcomes="${outcomes:-0}"
        first="${first:-$rss}"
        # Memory is judged from the fourth level on: the first ones load
        # prefabs, meshes and pools that stay.
        if [[ -z "$baseline" && "$outcomes" -ge 3 ]]; then baseline="$rss"; fi
        last="$rss"
        (( rss > max )) && max="$rss"
        if (( SECONDS % 60 < 5 )); then echo "soak: ${SECONDS}s, $outcomes outcomes, VmRSS ${rss} kB"; fi
    fi
    sleep 5
done
status=0
wait "$pid" || status=$?

fail=0
if (( status != 0 )); then
    echo "soak: popshot exited with status $status"; cat "$work/stderr.txt"; fail=1
fi
if [[ -s "$work/stderr.txt" ]]; then
    echo "soak: popshot wrote to standard error:"; head -n 40 "$work/stderr.txt"; fail=1
fi
errors="$(grep -c '"event":"log","level":"error"' "$trace" || true)"
if (( errors > 0 )); then
    echo "soak: $errors error lines in the trace, the first:"; grep -m 5 '"event":"log","level":"error"' "$trace"; fail=1
fi
played="$(grep -c '^level ' "$work/report.txt" || true)"
wins="$(grep -c ' win ' "$work/report.txt" || true)"
echo "soak: $played of $levels levels played, $wins won, in ${SECONDS}s"
if (( played < levels )); then fail=1; fi
echo "soak: VmRSS first ${first:-?} kB, after three levels ${baseline:-?} kB, last ${last:-?} kB, max ${max} kB"
# A quarter above the level after warm-up is more than caches settling.
if [[ -n "$baseline" && -n "$last" ]] && (( last * 4 > baseline * 5 )); then
    echo "soak: resident memory grew from $baseline kB to $last kB"; fail=1
fi
if (( fail )); then echo "soak: FAILED"; exit 1; fi
echo "soak: passed"
