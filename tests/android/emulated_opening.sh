#!/usr/bin/env bash
# The game's arm64 library under qemu-aarch64 against the host build, on the opening of the tour
# (tests/android/emulated/title.play: the title, play, the fireworks, girl selection): both play
# it at 768 x 1024 and their shots must match (tests/android/compare_shots.sh). Needs an APK
# build (scripts/android.sh) and a host build's executable; about 7 minutes, most of it llvmpipe
# under emulation, so it is a command of its own and not part of the test command.
#   emulated_opening.sh [GLIMMERLY_EXECUTABLE]   (default: build/release/hosts/desktop/glimmerly)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exe=${1:-$ROOT/build/release/hosts/desktop/glimmerly}
lib="$ROOT/out/android/build-arm64-v8a/libglimmerly.stripped.so"
assets="$ROOT/out/android/host/assets"
script="$ROOT/tests/android/emulated/title.play"
out="$ROOT/out/android-emulated"
[ -f "$lib" ] && [ -d "$assets" ] || { echo "Failed to find the arm64 library '$lib': run scripts/android.sh first." >&2; exit 2; }
[ -x "$exe" ] || { echo "Failed to find the host executable '$exe': build it (cmake --preset release && cmake --build --preset release)." >&2; exit 2; }
rm -rf "$out" && mkdir -p "$out/host" "$out/arm64" "$out/data"
EGL_PLATFORM=surfaceless "$exe" --headless --size 768x1024 --script "$script" --out "$out/host" \
    --assets "$assets" --data-dir "$out/data" > "$out/host.log"
"$ROOT/tests/android/run_emulated.sh" play "$lib" "$assets" "$script" "$out/arm64"
"$ROOT/tests/android/compare_shots.sh" "$out/host" "$out/arm64"
