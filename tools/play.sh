#!/usr/bin/env bash
# Sets up the machine, builds Popshot and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target popshot
exec ./build/release/app/popshot "$@"
