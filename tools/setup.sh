#!/usr/bin/env bash
# Installs the Debian packages Popshot needs to build, test and run.
#   bash tools/setup.sh        the desktop game, its tests and benchmarks
#   bash tools/setup.sh web    and the web build and its browser tests
# Idempotent: only missing packages are installed; the package index is
# refreshed at most once, and only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format clang-tidy
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbullet-dev nlohmann-json3-dev libpng-dev
  libgl-dev libegl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  lld python3
)
if [ "${1:-}" = "web" ]; then
  # Emscripten, the source packages' unpackers, the font cutter and the
  # compressors of the site's files, and the browser and JavaScript runtime
  # the web tests drive.
  PACKAGES+=(emscripten xz-utils bzip2 fonttools brotli gzip chromium)
  command -v node >/dev/null && command -v npm >/dev/null || PACKAGES+=(nodejs npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
