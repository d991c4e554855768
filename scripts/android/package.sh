# The APK: the game's native library for each ABI, the rendered assets, the Java host dexed, the
# resources linked against the platform's framework-res.apk, aligned and signed. Sourced by
# scripts/android.sh.

FRAMEWORK_RES=/usr/share/android-framework-res/framework-res.apk
OUT=${OUT:-$ROOT/out/android}

# Builds libglimmerly.so for ABI $1 in out/android/build-$1 and prints its path.
android_native() {
    local abi=$1 sysroot=$2 cxx=$3 build="$OUT/build-$1"
    cmake -S "$ROOT" -B "$build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/tools/android/android.toolchain.cmake" \
        -DANDROID_ABI="$abi" -DANDROID_SYSROOT="$sysroot" -DANDROID_CXX="$cxx" \
        -DCMAKE_BUILD_TYPE=Release -DGLIMMERLY_ANDROID=ON -DGLIMMERLY_TESTS=OFF \
        -DGLIMMERLY_BENCH=OFF -DGLIMMERLY_DESKTOP=OFF -DGLIMMERLY_ASSETS=OFF > "$build.log" 2>&1 \
        || { tail -20 "$build.log" >&2; return 1; }
    cmake --build "$build" --target glimmerly -j"${ANDROID_JOBS:-6}" >> "$build.log" 2>&1 \
        || { grep -E 'error|FAILED' "$build.log" | head -30 >&2; return 1; }
    llvm-strip-14 --strip-unneeded -o "$build/libglimmerly.stripped.so" "$build/hosts/android/libglimmerly.so"
    echo "$build/libglimmerly.stripped.so"
}

# Renders the game's assets with the asset tool of a host build in out/android/host; prints the folder.
# Every picture set ships (ANDROID_PICTURE_SCALES, default all three): Android phones meet them all,
# 720-wide (1x), 1080-wide (1.41x) and 1440-wide (2x), and the game picks one at start.
android_assets() {
    local build="$OUT/host"
    cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMERLY_TESTS=OFF \
        -DGLIMMERLY_BENCH=OFF -DGLIMMERLY_DESKTOP=OFF \
        -DGLIMMERLY_PICTURE_SCALES="${ANDROID_PICTURE_SCALES:-1,1.40625,2}" > "$build.log" 2>&1 \
        || { tail -20 "$build.log" >&2; return 1; }
    cmake --build "$build" --target glimmerly_assets -j"${ANDROID_JOBS:-6}" >> "$build.log" 2>&1 \
        || { tail -20 "$build.log" >&2; return 1; }
    echo "$build/assets"
}

# The launcher icon as PNGs at every density, rendered by the asset tool of the host build from
# the game's icon (the web page's favicon.svg); writes a resource folder $1 that is the host's
# resources with these PNGs in place of the vector icon.
android_icon_res() {
    local res=$1 src="$OUT/icon-src" density size
    rm -rf "$res" "$src" && mkdir -p "$src/pictures" "$src/out"
    cp -r "$ROOT/hosts/android/res/." "$res/"
    rm -f "$res/drawable/ic_launcher.xml"
    : > "$src/palette.txt"
    for density in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
        size=${density#*:}
        sed "s|<svg |<svg width=\"$size\" height=\"$size\" |" "$ROOT/hosts/web/page/favicon.svg" \
            > "$src/pictures/ic_launcher_${density%%:*}.svg"
    done
    "$OUT/host/tools/assetgen/assetgen" --source "$src" --out "$src/out" > /dev/null
    for density in mdpi hdpi xhdpi xxhdpi xxxhdpi; do
        mkdir -p "$res/drawable-$density"
        cp "$src/out/ic_launcher_$density.png" "$res/drawable-$density/ic_launcher.png"
    done
}

# Compiles hosts/android/java (or $ANDROID_JAVA_DIR) against android.jar and dexes it; prints the classes.dex path.
android_dex() {
    local jar=$1 dx=$2 dir="$OUT/java"
    rm -rf "$dir" && mkdir -p "$dir/classes"
    find "${ANDROID_JAVA_DIR:-$ROOT/hosts/android/java}" -name '*.java' | sort > "$dir/sources.txt"
    javac -Xlint:-options -encoding UTF-8 -source 8 -target 8 -bootclasspath "$jar" \
        -d "$dir/classes" @"$dir/sources.txt" >&2
    java -jar "$dx" --dex --min-sdk-version="$ANDROID_API" --output="$dir/classes.dex" "$dir/classes" >&2
    echo "$dir/classes.dex"
}

# The debug keystore: made on first use, kept in the cache so that a reinstall over an earlier
# build (adb install -r) keeps the same signer.
android_debug_keystore() {
    local ks="$CACHE/debug.keystore"
    if [ ! -f "$ks" ]; then
        keytool -genkeypair -keystore "$ks.tmp" -storetype PKCS12 -alias androiddebugkey \
            -storepass "$ANDROID_DEBUG_KEY_PASS" -keypass "$ANDROID_DEBUG_KEY_PASS" \
            -keyalg RSA -keysize 2048 -validity 10000 -dname "CN=Android Debug,O=Android,C=US" \
            > /dev/null 2>&1
        mv "$ks.tmp" "$ks"
    fi
    echo "$ks"
}

# Packs, aligns and signs the APK into $1 from a staging folder $2 holding lib/ and classes.dex,
# with assets from $3; the manifest and resources are the game's unless $ANDROID_MANIFEST and
# $ANDROID_RES name others.
android_apk() {
    local apk=$1 stage=$2 assets=$3 tmp="$OUT/apk.tmp"
    rm -rf "$tmp" && mkdir -p "$tmp"
    # Assets stored uncompressed (-0 ''): the asset manager maps them and the Java side opens
    # sounds with openFd, which needs them stored.
    aapt package -f -M "${ANDROID_MANIFEST:-$ROOT/hosts/android/AndroidManifest.xml}" \
        -S "${ANDROID_RES:-$ROOT/hosts/android/res}" \
        -I "$FRAMEWORK_RES" -A "$assets" -0 '' --min-sdk-version "$ANDROID_API" \
        -F "$tmp/unaligned.apk" >&2
    # The dex and the native libraries go in compressed; the package manager extracts the libraries.
    (cd "$stage" && find classes.dex lib -type f | sort | xargs aapt add "$tmp/unaligned.apk" > /dev/null)
    zipalign -f -p 4 "$tmp/unaligned.apk" "$tmp/aligned.apk"
    if [ -n "${RELEASE_KEY:-}" ]; then
        # The password never reaches a command line: apksigner reads it from the file, the
        # environment or standard input.
        local pass="stdin"
        [ -n "${GLIMMERLY_KEYSTORE_PASS:-}" ] && pass="env:GLIMMERLY_KEYSTORE_PASS"
        [ -n "${GLIMMERLY_KEYSTORE_PASS_FILE:-}" ] && pass="file:$GLIMMERLY_KEYSTORE_PASS_FILE"
        apksigner sign --ks "$RELEASE_KEY" --ks-pass "$pass" \
            ${GLIMMERLY_KEY_ALIAS:+--ks-key-alias "$GLIMMERLY_KEY_ALIAS"} \
            --min-sdk-version "$ANDROID_API" --v2-signing-enabled true --v3-signing-enabled true \
            --out "$tmp/signed.apk" "$tmp/aligned.apk"
    else
        local ks
        ks=$(android_debug_keystore)
        apksigner sign --ks "$ks" --ks-pass env:ANDROID_DEBUG_KEY_PASS --ks-key-alias androiddebugkey \
            --min-sdk-version "$ANDROID_API" --v2-signing-enabled true --v3-signing-enabled true \
            --out "$tmp/signed.apk" "$tmp/aligned.apk"
    fi
    mv "$tmp/signed.apk" "$apk"
    rm -rf "$tmp"
}

# The whole build: toolchain from the cache, then the native libraries, assets, dex and the APK
# (Glimmerly-release.apk when signed with a release key).
android_build() {
    local sysroot cxx jar dx stage assets abi so apk="$OUT/Glimmerly.apk"
    [ -z "${RELEASE_KEY:-}" ] || apk="$OUT/Glimmerly-release.apk"
    sysroot=$(android_sysroot)
    cxx=$(android_cxx "$sysroot")
    jar=$(android_jar)
    dx=$(android_dx)
    mkdir -p "$OUT"
    stage="$OUT/stage"
    rm -rf "$stage" && mkdir -p "$stage/lib"
    for abi in $ANDROID_ABIS; do
        echo "android: native library for $abi" >&2
        so=$(android_native "$abi" "$sysroot" "$cxx")
        mkdir -p "$stage/lib/$abi"
        cp "$so" "$stage/lib/$abi/libglimmerly.so"
        # Every C-library import must exist for apps at minSdk on this ABI.
        python3 "$ROOT/tools/android/check_imports.py" "$ROOT/../shared/android/bionic-symbols.tsv" \
            "$(android_table_arch "$abi")" "$ANDROID_API" \
            "$sysroot/usr/lib/$(android_triple "$abi")/$ANDROID_API" "$stage/lib/$abi/libglimmerly.so"
    done
    echo "android: assets" >&2
    assets=$(android_assets)
    echo "android: icon" >&2
    android_icon_res "$OUT/res"
    export ANDROID_RES="$OUT/res"
    echo "android: dex" >&2
    cp "$(android_dex "$jar" "$dx")" "$stage/classes.dex"
    echo "android: package" >&2
    android_apk "$apk" "$stage" "$assets"
    echo "android: checks" >&2
    python3 "$ROOT/tests/android/verify_apk.py" "$apk" --jar "$jar" --sysroot "$sysroot" \
        --abis "$(echo $ANDROID_ABIS | tr ' ' ,)" >&2
    # The arm64 library under qemu-aarch64: every import binds, its static constructors run.
    if [[ " $ANDROID_ABIS " == *" arm64-v8a "* ]]; then
        "$ROOT/tests/android/run_emulated.sh" load "$stage/lib/arm64-v8a/libglimmerly.so" >&2
    fi
    echo "$apk"
}
