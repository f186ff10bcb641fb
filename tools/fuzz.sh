#!/usr/bin/env bash
# Builds the scene-loader fuzz target with clang and libFuzzer, then runs it
# for a bounded time from the seed corpus, on inputs of up to 1 MB (deep
# nesting takes size). Extra arguments go to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz
cmake --build --preset fuzz
work="build/fuzz/corpus"
seeds="build/fuzz/seeds"
mkdir -p "$work" "$seeds"
# Made here rather than kept in the repository: 90,000 arrays nested in a
# component's fields (180 KB), the depth that once overflowed the stack.
if [ ! -s "$seeds/deep_fields.json" ]; then
    { printf '{"objects": [{"name": "A", "components": [{"type": "Link", "fields": {"count": '
      head -c 90000 /dev/zero | tr '\0' '['
      head -c 90000 /dev/zero | tr '\0' ']'
      printf '}}]}]}'; } > "$seeds/deep_fields.json"
fi
./build/fuzz/fuzz_scene_loader -max_total_time=60 -max_len=1048576 -timeout=10 -artifact_prefix=build/fuzz/ \
    -dict=tests/fuzz/scene.dict "$work" tests/fuzz/corpus "$seeds" "$@"
