#!/usr/bin/env bash
# One-step set-up on Debian 12: installs what is missing, builds, then plays or tests.
#   bash tools/setup.sh play   install, build Release into build/, start the game
#   bash tools/setup.sh test   install, check layering and formatting, build, run every test (Release, then ASan+UBSan)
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

jobs="$(nproc 2>/dev/null || echo 2)"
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
  *)
    echo "usage: bash tools/setup.sh play|test" >&2
    exit 2
    ;;
esac
