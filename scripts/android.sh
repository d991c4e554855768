#!/usr/bin/env bash
# Builds the Android APK, out/android/Glimmerly.apk, from Debian packages and Debian sources alone.
#
#   scripts/android.sh [--release-key FILE]   build the APK (signed with a debug key made here,
#                                             or with the keystore FILE; see README.md)
#   scripts/android.sh jar                    print the path of the compile-only android.jar
#   scripts/android.sh dx                     print the path of dx.jar
#   scripts/android.sh toolchain              build every cached part, print the cache folder
#
# What is built once is kept under ${XDG_CACHE_HOME:-$HOME/.cache}/glimmerly-android, each part
# in a folder named by a hash of its inputs, so a fresh clone on the same machine reuses it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${GLIMMERLY_ANDROID_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmerly-android}
mkdir -p "$CACHE"

# A short hash of the named files' contents: the key of a cached part.
android_key() {
    cat "$@" | sha256sum | cut -c1-16
}

source "$ROOT/scripts/android/apt.sh"
source "$ROOT/scripts/android/sdk.sh"
source "$ROOT/scripts/android/sysroot.sh"
source "$ROOT/scripts/android/cxx.sh"
ANDROID_ABIS=${ANDROID_ABIS:-"arm64-v8a x86_64"}

android_apt_setup

case "${1:-}" in
    jar) android_jar ;;
    dx) android_dx ;;
    sysroot) android_sysroot ;;
    cxx) android_cxx "$(android_sysroot)" ;;
    *) echo "usage: scripts/android.sh [jar|dx]" >&2; exit 2 ;;
esac
