#!/usr/bin/env bash
# Compiles the JVM tests' Java (the stand-in activity and audio class, the stand-ins of the few
# Android classes the render thread uses, the driver, and the host's own GameLib, ParentalGate,
# RenderThread and GameBack) and runs the driver on the native library built for this machine.
# The game reads its assets as on a device, from "/android_asset" through the stand-in asset
# manager, which serves ASSET_DIR.
# Usage: run_jvm_tests.sh SOURCE_DIR BUILD_DIR LIB_DIR ASSET_DIR
set -euo pipefail
src=$1 build=$2 lib=$3 assets=$4
classes=$build/classes
data=$build/data
shots=$build/shots
rm -rf "$classes" "$data" "$shots"
mkdir -p "$classes" "$data" "$shots"
javac -Xlint:all -Werror -source 8 -target 8 -Xlint:-options -d "$classes" \
  "$src/hosts/android/java/org/glimmerly/game/GameLib.java" \
  "$src/hosts/android/java/org/glimmerly/game/ParentalGate.java" \
  "$src/hosts/android/java/org/glimmerly/game/RenderThread.java" \
  "$src/hosts/android/java/org/glimmerly/game/GameBack.java" \
  $(find "$src/tests/jvm/java" -name '*.java' | sort)
# A library built with the sanitizers needs their runtime first in the process; the JVM uses
# SIGSEGV for its own null checks, so the sanitizer must leave that signal alone.
preload=
if ldd "$lib/libglimmerly.so" | grep -q libasan; then
  preload=$(ldd "$lib/libglimmerly.so" | awk '/libasan/ {print $3}')
  ubsan=$(ldd "$lib/libglimmerly.so" | awk '/libubsan/ {print $3}')
  [ -n "$ubsan" ] && preload="$preload:$ubsan"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:use_sigaltstack=0"
fi
run() {
  LD_PRELOAD=$preload java -Xss8m -Djava.library.path="$lib" -cp "$classes" "$@"
}
run org.glimmerly.test.ActivityDriver "$assets" "$data" /android_asset "$shots"
# A process killed in the background, and the activity made again in a new one from its saved state.
rm -rf "$data" && mkdir -p "$data"
run org.glimmerly.test.ProcessDeath kill "$assets" "$data" /android_asset "$build/saved-state.txt"
run org.glimmerly.test.ProcessDeath return "$assets" "$data" /android_asset "$build/saved-state.txt"
