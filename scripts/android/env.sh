# The Android build's settings and functions, shared by scripts/android.sh and tests/android.
# Sourced; sets ROOT, CACHE, ANDROID_ABIS and the debug key's password.
# A step that fails inside $(...) fails the build too, so no half-made part is marked done.
shopt -s inherit_errexit
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
CACHE=${GLIMMERLY_ANDROID_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmerly-android}
ANDROID_ABIS=${ANDROID_ABIS:-"arm64-v8a x86_64"}
# The debug keystore's password: Android's customary one for debug keys, which guard nothing.
ANDROID_DEBUG_KEY_PASS=${ANDROID_DEBUG_KEY_PASS:-android}
export ANDROID_DEBUG_KEY_PASS
mkdir -p "$CACHE"

# A short hash of the named files' contents: the key of a cached part.
android_key() {
    cat "$@" | sha256sum | cut -c1-16
}

source "$ROOT/scripts/android/apt.sh"
source "$ROOT/scripts/android/sdk.sh"
source "$ROOT/scripts/android/sysroot.sh"
source "$ROOT/scripts/android/cxx.sh"
source "$ROOT/scripts/android/package.sh"
