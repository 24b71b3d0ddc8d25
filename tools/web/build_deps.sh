#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links (SDL2, SDL2_ttf with FreeType, SDL2_mixer,
# SDL2_image, Box2D, SQLite, nlohmann-json) from Debian's source packages with emscripten, static,
# into a prefix outside the checkout. The prefix is named after emscripten's version and the
# source versions, so it is built once and reused until one of them changes.
#   bash tools/web/build_deps.sh      prints the prefix (progress goes to stderr)
# STICKDUEL_WEB_CACHE overrides the cache folder (default ~/.cache/stickduel-web).
set -euo pipefail

cache="${STICKDUEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stickduel-web}"
jobs="$(nproc 2>/dev/null || echo 2)"

# The sources are the ones of the Debian packages the native build uses, at the same versions.
dev_packages=(libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfreetype-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev)
declare -A version
# This script's own text is part of the key: a change to how they are built builds them anew.
key="emscripten-$(emcc -dumpversion)_script-$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
for p in "${dev_packages[@]}"; do
  line="$(dpkg-query -W -f='${source:Package} ${source:Version}' "$p")"
  version[${line% *}]="${line#* }"
  key+="_${line// /-}"
done
key="$(printf '%s' "$key" | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/src" "$prefix"

# A deb-src list for the archive the system's own list names, in a folder of ours: the system's
# apt configuration is left as it is.
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" && echo
  done
} >"$work/apt/sources.list.d/src.sources"
{
  [ -f /etc/apt/sources.list ] && sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list
  true
} >"$work/apt/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root)
mkdir -p "$work/apt/cache/archives/partial"
apt-get "${apt_opts[@]}" -qq update
cd "$work/src"
for src in "${!version[@]}"; do
  apt-get "${apt_opts[@]}" -qq source "$src=${version[$src]}" >/dev/null
done

# apt-get source unpacks into NAME-UPSTREAMVERSION (the version without its epoch and Debian revision).
srcdir() {
  local v="${version[$1]#*:}"
  echo "$work/src/$1-${v%-*}"
}
cmake_build() {  # name source-dir cmake-options...
  local name="$1" dir="$2"
  shift 2
  echo "web deps: $name" >&2
  emcmake cmake -S "$dir" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -40 "$work/$name.configure.log"; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -40 "$work/$name.build.log"; exit 1; }
  cmake --install "$work/build/$name" >/dev/null
}

cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
cmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF
cmake_build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF
# Its package file asks for libpng even with the stb backend, which reads PNG itself.
sed -i 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
cmake_build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_build json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF

# SQLite: the single-file form is generated from the source tree by a native build step (tclsh),
# then compiled alone. The page has no threads and no loadable extensions.
echo "web deps: sqlite" >&2
mkdir -p "$work/build/sqlite"
(cd "$work/build/sqlite" && "$(srcdir sqlite3)/configure" >"$work/sqlite.configure.log" 2>&1 &&
  make sqlite3.c >"$work/sqlite.build.log" 2>&1) || { tail -40 "$work/sqlite.build.log"; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$work/build/sqlite/sqlite3.c" -o "$work/build/sqlite/sqlite3.o"
mkdir -p "$prefix/include" "$prefix/lib"
emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite/sqlite3.o"
cp "$work/build/sqlite/sqlite3.h" "$work/build/sqlite/sqlite3ext.h" "$prefix/include/"

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
