#!/usr/bin/env bash
# The APK checks, without a device, on a small app built by the same toolchain, packaging and
# signing as the game's (tests/android/probe): it must pass every check of verify_apk.py, the
# same APK with a glibc-built library planted in it must fail the library checks, each by name,
# and the probe's arm64 library must run under qemu-aarch64.
# Runs only when the toolchain is in the cache (scripts/android.sh builds it); otherwise says so
# and exits 77, which CTest reports as skipped.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=${1:-$ROOT/out/android-checks}
OUT=$WORK
source "$ROOT/scripts/android/env.sh"

if ! "$ROOT/scripts/android.sh" cached; then
    echo "android checks: skipped, the Android toolchain is not in $CACHE (scripts/android.sh builds it once)"
    exit 77
fi
sysroot=$(android_sysroot)
cxx=$(android_cxx "$sysroot")
jar=$(android_jar)
dx=$(android_dx)
rm -rf "$WORK" && mkdir -p "$WORK/stage/lib" "$WORK/assets"


for abi in $ANDROID_ABIS; do
    cmake -S "$ROOT/tests/android/probe" -B "$WORK/build-$abi" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/tools/android/android.toolchain.cmake" -DANDROID_ABI="$abi" \
        -DANDROID_SYSROOT="$sysroot" -DANDROID_CXX="$cxx" -DCMAKE_BUILD_TYPE=Release > "$WORK/build-$abi.log"
    cmake --build "$WORK/build-$abi" >> "$WORK/build-$abi.log"
    mkdir -p "$WORK/stage/lib/$abi"
    cp "$WORK/build-$abi/libprobe.so" "$WORK/stage/lib/$abi/"
done
echo "probe asset" > "$WORK/assets/probe.txt"
ANDROID_JAVA_DIR="$ROOT/tests/android/probe/java"
cp "$(android_dex "$jar" "$dx")" "$WORK/stage/classes.dex"
ANDROID_MANIFEST="$ROOT/tests/android/probe/AndroidManifest.xml" ANDROID_RES="$ROOT/tests/android/probe/res" \
    android_apk "$WORK/probe.apk" "$WORK/stage" "$WORK/assets"

verify=(python3 "$ROOT/tests/android/verify_apk.py" --jar "$jar" --sysroot "$sysroot"
        --package org.glimmerly.probe --activity org.glimmerly.probe.ProbeActivity --icon-densities ""
        --abis "$(echo $ANDROID_ABIS | tr ' ' ,)")
"${verify[@]}" "$WORK/probe.apk"

# Signed as a release is: with a key made now, its password read from a file; the APK must carry
# that key's certificate and nothing of the debug key's.
mkdir -m 700 "$WORK/release"
head -c 18 /dev/urandom | base64 > "$WORK/release/password"
keytool -genkeypair -keystore "$WORK/release/test.keystore" -storetype PKCS12 -alias release \
    -storepass:file "$WORK/release/password" -keyalg RSA -keysize 2048 -validity 365 \
    -dname "CN=Glimmerly test release" > /dev/null 2>&1
signer=$(keytool -list -v -keystore "$WORK/release/test.keystore" -storepass:file "$WORK/release/password" \
    | sed -n 's/^[[:space:]]*SHA256: //p')
RELEASE_KEY="$WORK/release/test.keystore" GLIMMERLY_KEYSTORE_PASS_FILE="$WORK/release/password" \
    ANDROID_MANIFEST="$ROOT/tests/android/probe/AndroidManifest.xml" ANDROID_RES="$ROOT/tests/android/probe/res" \
    android_apk "$WORK/release.apk" "$WORK/stage" "$WORK/assets"
"${verify[@]}" --signer-sha256 "$signer" "$WORK/release.apk"
if python3 "$ROOT/tests/android/verify_apk.py" --signer-sha256 "$signer" "$WORK/probe.apk" \
       --jar "$jar" --package org.glimmerly.probe --activity org.glimmerly.probe.ProbeActivity \
       --icon-densities "" --abis "$(echo $ANDROID_ABIS | tr ' ' ,)" > "$WORK/debug-signer.txt"; then
    echo "FAIL: the debug-signed APK passed as signed by the release key"
    exit 1
fi

# The same app with a glibc library in the arm64 folder: every library check must name it.
gcc -shared -fPIC -O2 -fstack-protector-strong -o "$WORK/stage/lib/arm64-v8a/libplanted.so" \
    "$ROOT/tests/android/planted.c"
ANDROID_MANIFEST="$ROOT/tests/android/probe/AndroidManifest.xml" ANDROID_RES="$ROOT/tests/android/probe/res" \
    android_apk "$WORK/planted.apk" "$WORK/stage" "$WORK/assets"
if "${verify[@]}" "$WORK/planted.apk" > "$WORK/planted.txt"; then
    echo "FAIL: the APK with a glibc library passed the checks"
    exit 1
fi
status=0
lib=lib/arm64-v8a/libplanted.so
for expected in "$lib is built for Advanced Micro Devices X86-64, not arm64-v8a" \
                "$lib has soname none" "$lib needs libc.so.6" "$lib uses glibc symbol versions" \
                "$lib has a LOAD segment aligned to" "$lib exports" \
                "$lib: '__errno_location' is exported by none of the platform's libraries"; do
    if ! grep -Eq "FAIL: ($expected)" "$WORK/planted.txt"; then
        echo "FAIL: the planted glibc library was not caught by: $expected"
        status=1
    fi
done
# The probe's own library is still fine in the planted APK.
if grep -q "lib/arm64-v8a/libprobe.so" "$WORK/planted.txt"; then
    echo "FAIL: the probe library faulted beside the planted one"
    status=1
fi
# The probe's arm64 library run under qemu-aarch64: a thread, an exception, a stream.
"$ROOT/tests/android/run_emulated.sh" run "$WORK/build-arm64-v8a/libprobe.so" || status=1
[ $status = 0 ] && echo "android checks: the probe APK passes, signed with the debug key and with a release key made now; the planted glibc library fails $(grep -c "FAIL: $lib" "$WORK/planted.txt") checks"
exit $status
