#!/usr/bin/env bash
# The game's arm64 library under qemu-aarch64 against the host build: both play the same script
# and their shots must match (tests/android/compare_shots.sh). Needs an APK build
# (scripts/android.sh) and a host build's executable. A command of its own, not part of the test
# command: llvmpipe under emulation takes 0.1 to 1.3 s a frame.
#   emulated_tour.sh opening [GLIMMERLY_EXECUTABLE]   the tour's opening (tests/android/emulated/
#                                                     title.play) at 768 x 1024: ~2.5 min
#   emulated_tour.sh whole [GLIMMERLY_EXECUTABLE]     the whole tour (scripts/tour.play) at
#                                                     384 x 512: ~15 min
# (default executable: build/release/hosts/desktop/glimmerly)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-} in
    opening) script="$ROOT/tests/android/emulated/title.play" size=768x1024 ;;
    whole) script="$ROOT/scripts/tour.play" size=384x512 ;;
    *) echo "usage: emulated_tour.sh opening|whole [GLIMMERLY_EXECUTABLE]" >&2; exit 2 ;;
esac
exe=${2:-$ROOT/build/release/hosts/desktop/glimmerly}
lib="$ROOT/out/android/build-arm64-v8a/libglimmerly.stripped.so"
assets="$ROOT/out/android/host/assets"
out="$ROOT/out/android-emulated-$1"
[ -f "$lib" ] && [ -d "$assets" ] || { echo "Failed to find the arm64 library '$lib': run scripts/android.sh first." >&2; exit 2; }
[ -x "$exe" ] || { echo "Failed to find the host executable '$exe': build it (cmake --preset release && cmake --build --preset release)." >&2; exit 2; }
rm -rf "$out" && mkdir -p "$out/host" "$out/arm64" "$out/data"
EGL_PLATFORM=surfaceless "$exe" --headless --size "$size" --script "$script" --out "$out/host" \
    --assets "$assets" --data-dir "$out/data" > "$out/host.log"
"$ROOT/tests/android/run_emulated.sh" play "$lib" "$assets" "$script" "$out/arm64" "$size"
"$ROOT/tests/android/compare_shots.sh" "$out/host" "$out/arm64"
