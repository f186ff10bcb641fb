#!/usr/bin/env bash
# Checks the code's form: every C++ file as clang-format writes it, and
# clang-tidy's findings on the sources a change touches.
#   bash tools/lint.sh            files changed since BASE (default: the
#                                 commit before HEAD)
#   bash tools/lint.sh --all      every source file
#   LINT_BASE=origin/main bash tools/lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

mapfile -t all_files < <(git ls-files '*.cpp' '*.h' '*.cc')
echo "lint: format of ${#all_files[@]} files"
if ! clang-format --dry-run --Werror "${all_files[@]}"; then
  echo "lint: run clang-format -i on the files above" >&2
  exit 1
fi

# clang-tidy reads a source at a time: a configure of its own compiles each
# source alone (the build compiles them in batches).
database=build/lint
cmake --preset release -B "$database" -DPOPSHOT_BATCH_SOURCES=OFF >/dev/null
if [ "${1:-}" = --all ]; then
  changed=("${all_files[@]}")
else
  base="${LINT_BASE:-HEAD^}"
  if git rev-parse -q --verify "$base^{commit}" >/dev/null; then
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" HEAD -- '*.cpp' '*.cc')
  else
    changed=("${all_files[@]}")
  fi
fi
# clang-tidy reads the sources of the game, the engine, the services and the
# platform back ends; headers are checked through the sources that include them.
# Only sources this build compiles can be read: the browser's back end and the
# editor's exports are built by the web build alone.
sources=()
for f in "${changed[@]}"; do
  case "$f" in
    engine/*.cpp | src/*.cpp | app/*.cpp | services/*.cpp | platform/*.cpp)
      grep -qF "\"file\": \"$PWD/$f\"" "$database/compile_commands.json" && sources+=("$f") ;;
  esac
done
echo "lint: clang-tidy on ${#sources[@]} changed sources"
[ ${#sources[@]} -eq 0 ] && exit 0
# clang-tidy counts the warnings it suppressed in system headers on every
# file; only its findings are shown. The compiler's heap settings are GCC's
# and mean nothing to it.
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$database" --extra-arg=-Wno-unused-command-line-argument --quiet --warnings-as-errors='*' 2>&1 |
  { grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' || true; }
