# Shared by the long runs of the sanitizer build (soak.sh, monkey.sh):
# builds the game there and makes a scratch folder removed on exit. Sets
# `build`, `seed`, `work` and `trace`; sourced, not run.
seed="${SEED:-1}"
build="${BUILD_DIR:-build/asan}"
cmake --preset asan -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target popshot

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
trace="$work/trace.jsonl"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
