#!/usr/bin/env bash
# Builds the Android APK, out/android/Glimmerly.apk, from Debian packages and Debian sources alone.
#
#   scripts/android.sh            build out/android/Glimmerly.apk, signed with a debug key made on
#                         this machine
#   scripts/android.sh release    build out/android/Glimmerly-release.apk for a store, signed with
#                         the keystore GLIMMERLY_KEYSTORE names; its password from the file
#                         GLIMMERLY_KEYSTORE_PASS_FILE names, else from GLIMMERLY_KEYSTORE_PASS,
#                         else asked on standard input; its alias from GLIMMERLY_KEY_ALIAS when it
#                         holds several keys. `--release-key KEYSTORE` is the same with that keystore.
#   scripts/android.sh jar        print the path of the compile-only android.jar
#   scripts/android.sh dx         print the path of dx.jar
#   scripts/android.sh sysroot    print the sysroot folder
#   scripts/android.sh cxx        print the C++ runtime folder
#   scripts/android.sh cached     exit 0 when every toolchain part is already in the cache
#
# What is built once is kept under ${XDG_CACHE_HOME:-$HOME/.cache}/glimmerly-android (or
# GLIMMERLY_ANDROID_CACHE), each part in a folder named by a hash of its inputs, so a fresh clone
# on the same machine reuses it. ANDROID_ABIS picks the ABIs (default "arm64-v8a x86_64").
set -euo pipefail
source "$(dirname "$0")/android/env.sh"

RELEASE_KEY=
case "${1:-}" in
    release | --release-key)
        key=${GLIMMERLY_KEYSTORE:-}
        [ "$1" = release ] || key=${2:-}
        [ -n "$key" ] || { echo "Failed to sign the release: GLIMMERLY_KEYSTORE names no keystore." >&2; exit 2; }
        [ -f "$key" ] || { echo "Failed to read the release key '$key': no such file." >&2; exit 2; }
        if [ -n "${GLIMMERLY_KEYSTORE_PASS_FILE:-}" ] && [ ! -r "$GLIMMERLY_KEYSTORE_PASS_FILE" ]; then
            echo "Failed to read the keystore's password file '$GLIMMERLY_KEYSTORE_PASS_FILE'." >&2; exit 2
        fi
        RELEASE_KEY=$(cd "$(dirname "$key")" && pwd)/$(basename "$key"); set -- ;;
esac

# Whether every toolchain part is in the cache already: nothing to fetch or build.
android_cached() {
    local p sysroot
    for p in android-platform-frameworks-base android-platform-tools llvm-toolchain-14; do
        [ -f "$CACHE/dl/$p/.done" ] || return 1
    done
    for p in musl-dev libclang-rt-14-dev; do [ -f "$CACHE/deb/$p/.done" ] || return 1; done
    export ANDROID_DRY_RUN=1
    sysroot=$(android_sysroot) && android_cxx "$sysroot" > /dev/null && android_jar > /dev/null \
        && android_dx > /dev/null
}

if [ "${1:-}" = cached ]; then
    android_cached
    exit
fi
# The Debian packages the build uses (deps/debian-packages.txt), installed when missing.
"$ROOT/scripts/install-deps.sh"
android_apt_setup
case "${1:-}" in
    "") android_build ;;
    jar) android_jar ;;
    dx) android_dx ;;
    sysroot) android_sysroot ;;
    cxx) android_cxx "$(android_sysroot)" ;;
    *) echo "usage: scripts/android.sh [release | --release-key KEYSTORE] | jar | dx | sysroot | cxx" >&2; exit 2 ;;
esac
