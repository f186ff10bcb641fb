#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer, then runs
# each for a bounded time from its seeds: the scene loader, and the readers
# of the store, PNG and WAV files, animator controllers and input scripts.
#
#   tools/fuzz.sh [SECONDS [TARGET...]] [-- LIBFUZZER_ARGS...]
#
# SECONDS is the scene loader's time (default 60); each reader gets a
# quarter of it, as each reads one small format. TARGETs (fuzz_store_reader,
# ...) pick some of them. A crash stops the run and leaves its input in
# build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    case "$1" in
        '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, got '$1'" >&2; exit 2 ;;
    esac
    seconds=$1
    shift
fi
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    targets+=("$1")
    shift
done
[ $# -gt 0 ] && shift
extra=("$@")
all=(fuzz_scene_loader fuzz_store_reader fuzz_png_reader fuzz_wav_reader fuzz_controller_reader fuzz_script_reader)
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

cmake --preset fuzz
cmake --build --preset fuzz

seeds="build/fuzz/seeds"
mkdir -p "$seeds/scene"
# Made here rather than kept in the repository: 90,000 arrays nested in a
# component's fields (180 KB), the depth that once overflowed the stack.
if [ ! -s "$seeds/scene/deep_fields.json" ]; then
    { printf '{"objects": [{"name": "A", "components": [{"type": "Link", "fields": {"count": '
      head -c 90000 /dev/zero | tr '\0' '['
      head -c 90000 /dev/zero | tr '\0' ']'
      printf '}}]}]}'; } > "$seeds/scene/deep_fields.json"
fi
# The readers start from the game's own files of their kind.
copy_seeds() {
    local into="$seeds/$1" pattern=$2
    shift 2
    mkdir -p "$into"
    find "$@" -name "$pattern" -size -64k -exec cp {} "$into/" \;
}
copy_seeds png '*.png' content
copy_seeds wav '*.wav' content
copy_seeds controller '*.controller.json' content
copy_seeds script '*.jsonl' docs/screenshots

# run TARGET SECONDS MAX_LEN DICT SEEDS...: new inputs go to the first
# folder, the target's own corpus under build/fuzz/corpus.
run() {
    local target=$1 time=$2 max_len=$3 dict=$4
    shift 4
    local corpus="build/fuzz/corpus/${target#fuzz_}"
    mkdir -p "$corpus"
    echo "== $target, ${time} s"
    "./build/fuzz/$target" -max_total_time="$time" -max_len="$max_len" -timeout=10 -artifact_prefix=build/fuzz/ \
        -dict="tests/fuzz/$dict" -print_final_stats=1 "${extra[@]}" "$corpus" "$@"
}
reader_seconds=$(( seconds / 4 > 0 ? seconds / 4 : 1 ))
for target in "${targets[@]}"; do
    case "$target" in
        # Inputs of up to 1 MB: deep nesting takes size.
        fuzz_scene_loader) run "$target" "$seconds" 1048576 scene.dict tests/fuzz/corpus "$seeds/scene" ;;
        fuzz_store_reader) run "$target" "$reader_seconds" 4096 store.dict tests/fuzz/store ;;
        fuzz_png_reader) run "$target" "$reader_seconds" 65536 png.dict "$seeds/png" ;;
        fuzz_wav_reader) run "$target" "$reader_seconds" 65536 wav.dict "$seeds/wav" ;;
        fuzz_controller_reader) run "$target" "$reader_seconds" 65536 scene.dict "$seeds/controller" ;;
        fuzz_script_reader) run "$target" "$reader_seconds" 16384 scene.dict "$seeds/script" ;;
        *) echo "fuzz.sh: no fuzz target '$target'; they are: ${all[*]}" >&2; exit 2 ;;
    esac
done
