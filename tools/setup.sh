#!/usr/bin/env bash
# One-step set-up on Debian 12: installs what is missing, builds, then plays or tests.
#   bash tools/setup.sh play   install, build Release into build/, start the game
#   bash tools/setup.sh test   install, check layering and formatting, build, run every test (Release, then ASan+UBSan)
#   bash tools/setup.sh clang  build the game with Debian's clang into build-clang/ (keeps the code clang-clean)
#   bash tools/setup.sh web    build the page into build-web/ (the libraries once, into ~/.cache/stickduel-web)
#   bash tools/setup.sh serve  build the page if needed and serve build-web/ on localhost
#   bash tools/setup.sh webtest  build the page, then play it in chromium at two phone sizes (tests/web/)
set -euo pipefail
mode="${1:-play}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

packages=(build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libvorbis-dev  # the sound generator encodes the music as Ogg Vorbis
  sqlite3
  libegl1 libgles2 libgl1 libgl1-mesa-dri)  # headless frames on GL: EGL and Mesa's software GPU

jobs="$(nproc 2>/dev/null || echo 2)"
case "$mode" in
  clang) packages+=(clang) ;;
  # emscripten; apt-get source (dpkg-dev) and SQLite's generator (tcl) for its libraries; FreeType's
  # package names the version of its source.
  web | serve) packages+=(emscripten dpkg-dev tcl libfreetype-dev python3) ;;
  webtest) packages+=(emscripten dpkg-dev tcl libfreetype-dev chromium) ;;
esac
# Node and npm only when there is no node at all (a newer one may have come from elsewhere).
if [ "$mode" = webtest ] && ! command -v npm >/dev/null; then packages+=(nodejs npm); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The page: its libraries from Debian's sources (built once, then reused), then the game.
build_web() {
  # emscripten's own node scripts need the node modules Debian installs (acorn) on their path.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  local prefix
  prefix="$(bash tools/web/build_deps.sh | tail -n 1)"
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
  cmake --build build-web -j "$jobs"
}

case "$mode" in
  play)
    cmake --preset release
    cmake --build --preset release -j "$jobs" --target stickduel
    exec ./build/stickduel "${@:2}"
    ;;
  test)
    bash tools/check_layering.sh
    bash tools/check_format.sh
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    ctest --preset release -j "$jobs"
    cmake --preset asan
    cmake --build --preset asan -j "$jobs" --target stickduel_tests
    # Leak detection is on (LeakSanitizer works here, headless and windowed). tools/lsan.supp names only
    # the GL driver's libraries (Mesa), whose caches live to the end of the process; nothing of SDL or ours.
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
      UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
    ;;
  clang)
    # The game alone: enough to keep the code clang-clean at the cost of one more build of it.
    # `cmake --build --preset clang && ctest --preset clang` builds and runs everything.
    cmake --preset clang
    cmake --build --preset clang -j "$jobs" --target stickduel
    ;;
  web)
    build_web
    echo "The page is in build-web/: bash tools/setup.sh serve"
    ;;
  serve)
    [ -f build-web/index.html ] || build_web
    port="${PORT:-8080}"
    echo "Stick Duel: http://127.0.0.1:$port/   (query: ?seed=3&autoplay=1&date=2026-12-24&ads=complete&scene=game)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
    ;;
  webtest)
    build_web
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    # Captures and figures of every step stay in out/web/ (kept by CI with the run's output).
    node tests/web/phone_test.mjs build-web out/web
    ;;
  *)
    echo "usage: bash tools/setup.sh play|test|clang|web|serve|webtest" >&2
    exit 2
    ;;
esac
