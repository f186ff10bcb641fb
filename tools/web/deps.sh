#!/usr/bin/env bash
# Builds the libraries the web version links against (zlib, libpng, FreeType,
# SDL2, SDL2_ttf, SDL2_mixer, Bullet) from Debian's source packages with
# Emscripten, as static libraries, into a cache folder keyed by the versions,
# the compiler and this script. A cache that is already complete is reused.
#   bash tools/web/deps.sh            prints the cache's install prefix
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
export NODE_PATH=/usr/share/nodejs

# Debian 12's source packages and the upstream versions they carry.
PACKAGES=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-mixer bullet)
VERSIONS="zlib=1.2.13 libpng=1.6.39 freetype=2.12.1 sdl2=2.26.5 sdl2_ttf=2.20.1 sdl2_mixer=2.6.2 bullet=3.24"
# Built for size, as the game is: the libraries are half of the program a
# first visit downloads. (The build type's own -O3 would otherwise win.)
FLAGS="-Oz"

key="$( { echo "$VERSIONS $FLAGS"; emcc --version | head -n 1; cat "$0"; } | sha256sum | cut -c1-16)"
cache="${POPSHOT_WEB_CACHE:-$root/build/web-deps}"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/lists/partial" "$work/src" "$prefix"

# A private source list, so that the system's apt configuration stays as it is.
system_entry=$(grep -rhs -A4 '^Types: deb$' /etc/apt/sources.list.d/debian.sources | head -n 5)
uri=$(awk '/^URIs:/{print $2; exit}' <<<"$system_entry")
key_file=$(awk '/^Signed-By:/{print $2; exit}' <<<"$system_entry")
cat >"$work/debian-src.sources" <<SRC
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: bookworm bookworm-updates
Components: main
Signed-By: ${key_file:-/usr/share/keyrings/debian-archive-keyring.gpg}
SRC
apt_opts=(-o "Dir::Etc::SourceList=$work/debian-src.sources" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$work/lists" -o Debug::NoDropPrivs=true -qq)
apt-get "${apt_opts[@]}" update >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only "${PACKAGES[@]}" >&2)
for tarball in "$work"/src/*.orig.tar.*; do
  case "$tarball" in *.asc|*-ft2demos*|*-ft2docs*) continue ;; esac
  tar -xf "$tarball" -C "$work/src"
done

jobs="$(nproc)"
build() {  # build NAME SOURCE_DIR CMAKE_ARGS...
  local name="$1" src="$2"; shift 2
  echo "web deps: building $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$FLAGS -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$FLAGS -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 \
    || { tail -n 30 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 \
    || { tail -n 30 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.build.log" 2>&1
}

src() { find "$work/src" -maxdepth 1 -type d -name "$1" | head -n 1; }

# Debian's zlib source drops the Windows resources its CMake file names, so
# zlib is built with its own configure script.
zlib_src="$(src 'zlib-*')"
echo "web deps: building zlib" >&2
(cd "$zlib_src" && CFLAGS="$FLAGS" emconfigure ./configure --static --prefix="$prefix" \
  && emmake make -j "$jobs" libz.a && emmake make install-libLTLIBRARIES install-data 2>/dev/null \
  || { mkdir -p "$prefix/lib" "$prefix/include"; cp libz.a "$prefix/lib/"; cp zlib.h zconf.h "$prefix/include/"; }) \
  >"$work/zlib.build.log" 2>&1 || { tail -n 30 "$work/zlib.build.log" >&2; exit 1; }
build libpng "$(src 'libpng-*')" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix"
build freetype "$(src 'freetype-*')" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
# SDL's own text conversion (UTF-8, UTF-16, UCS, Latin-1: what SDL_mixer's
# WAVE tags need) instead of the C library's iconv and its tables of East
# Asian encodings, 130 kB of the program.
build sdl2 "$(src 'SDL2-*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF
build sdl2_ttf "$(src 'SDL2_ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2_mixer "$(src 'SDL2_mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build bullet "$(src 'bullet3-*')" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF

# nlohmann-json is headers only: Debian's package serves as it is.
cp -r /usr/include/nlohmann "$prefix/include/"

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
