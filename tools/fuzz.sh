#!/usr/bin/env bash
# Builds the scene-loader fuzz target with clang and libFuzzer, then runs it
# for a bounded time from the seed corpus, on inputs of up to 1 MB (deep
# nesting takes size). Extra arguments go to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz
cmake --build --preset fuzz
work="build/fuzz/corpus"
mkdir -p "$work"
./build/fuzz/fuzz_scene_loader -max_total_time=60 -max_len=1048576 -timeout=10 -artifact_prefix=build/fuzz/ \
    -dict=tests/fuzz/scene.dict "$work" tests/fuzz/corpus "$@"
