# The Java side of the SDK, built from Debian sources: the compile-only android.jar (from the
# platform's API signature file) and the dx dexer. Sourced by scripts/android.sh.

# Builds (once per input) and prints the path of android.jar: the API-29 signatures, with the later
# members the host reaches behind SDK_INT checks (tools/android/api-after-29.txt).
android_jar() {
    local src key dir
    src=$(android_apt_source android-platform-frameworks-base)
    key=$(android_key "$ROOT/tools/android/api2jar.py" "$ROOT/tools/android/api-after-29.txt" \
        "$ROOT/scripts/android/sdk.sh" "$src"/*.dsc)
    dir="$CACHE/jar-$key"
    if [ ! -f "$dir/android.jar" ]; then
        [ -z "${ANDROID_DRY_RUN:-}" ] || return 1
        rm -rf "$dir.tmp" && mkdir -p "$dir.tmp"
        tar -xJf "$(android_orig_tarball "$src")" -C "$dir.tmp" api/current.txt
        python3 "$ROOT/tools/android/api2jar.py" "$dir.tmp/api/current.txt" \
            "$ROOT/tools/android/api-after-29.txt" "$dir.tmp/android.jar" >&2
        rm -rf "$dir.tmp/api" "$dir" && mv "$dir.tmp" "$dir"
    fi
    echo "$dir/android.jar"
}

# Builds (once per input) and prints the path of dx.jar, compiled from dalvik/dx of Debian's
# android-platform-tools source.
android_dx() {
    local src key dir
    src=$(android_apt_source android-platform-tools)
    key=$(android_key "$ROOT/scripts/android/sdk.sh" "$src"/*.dsc)
    dir="$CACHE/dx-$key"
    if [ ! -f "$dir/dx.jar" ]; then
        [ -z "${ANDROID_DRY_RUN:-}" ] || return 1
        rm -rf "$dir.tmp" && mkdir -p "$dir.tmp"
        tar -xzf "$(android_orig_tarball "$src")" -C "$dir.tmp" --strip-components=1 \
            android-platform-tools-29.0.6/dalvik/dx/src
        find "$dir.tmp/dalvik/dx/src" -name '*.java' > "$dir.tmp/sources.txt"
        javac -nowarn -encoding UTF-8 -d "$dir.tmp/classes" @"$dir.tmp/sources.txt" 2>&1 \
            | grep -v '^Note:' >&2 || true
        jar cfe "$dir.tmp/dx.jar" com.android.dx.command.Main -C "$dir.tmp/classes" .
        rm -rf "$dir.tmp/dalvik" "$dir.tmp/classes" "$dir.tmp/sources.txt" "$dir"
        mv "$dir.tmp" "$dir"
    fi
    echo "$dir/dx.jar"
}
