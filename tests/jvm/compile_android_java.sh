#!/usr/bin/env bash
# Compiles the Android host's Java (hosts/android/java) with javac against the real API-29
# signatures (the compile-only android.jar that scripts/android.sh makes from Debian's source),
# at the language level the dexer takes (Java 8), warnings as errors; then links the manifest and
# resources with aapt against the platform's framework-res.apk where aapt is installed.
# Runs only when the jar's cache is there (GLIMMERLY_ANDROID_JAR, or what `scripts/android.sh jar`
# keeps): making it downloads Debian sources, too slow for every test run. Exit 77: skipped.
# Usage: compile_android_java.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
cache=${GLIMMERLY_ANDROID_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmerly-android}
jar=${GLIMMERLY_ANDROID_JAR:-}
if [ -z "$jar" ]; then
  if [ -x "$src/scripts/android.sh" ] && [ -f "$cache/dl/android-platform-frameworks-base/.done" ] &&
     ls "$cache/apt/lists/"*Sources* >/dev/null 2>&1; then
    jar=$("$src/scripts/android.sh" jar)
  else
    echo "skipped: no android.jar yet (run scripts/android.sh jar once, or set GLIMMERLY_ANDROID_JAR)"
    exit 77
  fi
fi
[ -f "$jar" ] || { echo "Failed to find android.jar '$jar': no such file." >&2; exit 1; }
out=$build/android-classes
rm -rf "$out" && mkdir -p "$out"
javac -source 8 -target 8 -bootclasspath "$jar" -Xlint:all -Xlint:-options -Werror -d "$out" \
  $(find "$src/hosts/android/java" -name '*.java' | sort)
# The dexer (dx) takes no lambdas; javac 8 output has none unless the source has them.
if grep -rq -- '->' "$src/hosts/android/java"; then
  echo "Failed to check Java sources 'hosts/android/java': a lambda (dx does not desugar them)." >&2
  exit 1
fi
echo "compiled $(find "$out" -name '*.class' | wc -l) classes against $jar"
framework=/usr/share/android-framework-res/framework-res.apk
if command -v aapt >/dev/null && [ -f "$framework" ]; then
  aapt package -f -M "$src/hosts/android/AndroidManifest.xml" -S "$src/hosts/android/res" -I "$framework" \
    -F "$build/manifest-check.apk"
  aapt dump badging "$build/manifest-check.apk" | grep -q "launchable-activity: name='org.glimmerly.game.AppActivity'"
  echo "manifest and resources link against $framework"
fi
