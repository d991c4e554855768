# The Android sysroot, made from Debian packages and sources: the NDK-API headers, C-library
# headers (musl's, set to bionic's values by tools/android/bionicize.py), kernel headers, stub
# libraries with the platform's sonames, and the compiler builtins. Sourced by scripts/android.sh.

ANDROID_API=24
# The NDK's stable libraries an app may link against; the checks hold every NEEDED entry to this.
ANDROID_STABLE_LIBS="libc.so libm.so libdl.so liblog.so libandroid.so libEGL.so libGLESv2.so libGLESv3.so libnativewindow.so libjnigraphics.so libz.so libOpenSLES.so libaaudio.so libvulkan.so"

# Android ABI folder -> clang triple, Debian architecture, rust crate folder.
android_triple() { case $1 in arm64-v8a) echo aarch64-linux-android ;; x86_64) echo x86_64-linux-android ;; esac; }
android_crate_arch() { case $1 in arm64-v8a) echo aarch64 ;; x86_64) echo x86_64 ;; esac; }
android_table_arch() { case $1 in arm64-v8a) echo arm64 ;; x86_64) echo x86_64 ;; esac; }

# Builds (once per input) and prints the sysroot folder, for every ABI in $ANDROID_ABIS.
android_sysroot() {
    local tools pt fb musl_arm64 crate key dir abi
    tools=$(android_apt_source android-platform-tools)
    fb=$(android_apt_source android-platform-frameworks-base)
    musl_arm64=$(android_apt_arm64 musl-dev)
    local rt_arm64
    rt_arm64=$(android_apt_arm64 libclang-rt-14-dev)
    crate=$(ls -d /usr/share/cargo/registry/libc-0.*/src | sort -V | tail -1)
    key=$(android_key "$ROOT/scripts/android/sysroot.sh" "$ROOT/tools/android/bionicize.py" \
        "$ROOT/tools/android/gen_stubs.py" "$ROOT/tools/android/crt_so.c" "$tools"/*.dsc "$fb"/*.dsc \
        "$ROOT/../shared/android/bionic-symbols.tsv" "$crate/../Cargo.toml" \
        <(echo "$ANDROID_ABIS"; dpkg-query -W musl-dev android-platform-frameworks-native-headers \
          android-liblog-dev android-libnativehelper-dev libegl-dev libgles-dev clang-14 nlohmann-json3-dev libstb-dev \
          linux-libc-dev linux-libc-dev-arm64-cross; ls "$CACHE/deb/musl-dev/dl" "$CACHE/deb/libclang-rt-14-dev/dl"))
    dir="$CACHE/sysroot-$key"
    if [ ! -f "$dir/.done" ]; then
        [ -z "${ANDROID_DRY_RUN:-}" ] || return 1
        rm -rf "$dir" && mkdir -p "$dir/src" "$dir/usr/include/android"
        local inc="$dir/usr/include"
        # NDK-API headers: Debian's packages, then the few only in the platform-tools source.
        cp -r /usr/include/android/android/. "$inc/android/"
        cp /usr/include/android/nativehelper/jni.h "$inc/jni.h"
        cp -r /usr/include/EGL /usr/include/GLES2 /usr/include/GLES3 /usr/include/KHR "$inc/"
        # The header-only libraries the engine uses (nlohmann-json3-dev, libstb-dev).
        cp -r /usr/include/nlohmann /usr/include/stb "$inc/"
        tar -xzf "$(android_orig_tarball "$tools")" -C "$dir/src" --strip-components=1 \
            android-platform-tools-29.0.6/frameworks/native/libs/nativewindow/include/android \
            android-platform-tools-29.0.6/frameworks/native/libs/arect/include/android/rect.h \
            android-platform-tools-29.0.6/frameworks/native/libs/nativewindow/libnativewindow.map.txt \
            android-platform-tools-29.0.6/frameworks/native/opengl/libs \
            android-platform-tools-29.0.6/system/core/liblog/liblog.map.txt
        tar -xJf "$(android_orig_tarball "$fb")" -C "$dir/src" native/android/libandroid.map.txt
        cp "$dir/src/frameworks/native/libs/nativewindow/include/android/"*.h \
            "$dir/src/frameworks/native/libs/arect/include/android/rect.h" "$inc/android/"
        # The two headers the NDK itself makes: its version and the API level.
        printf '#pragma once\n#define __ANDROID_API_FUTURE__ 10000\n#ifndef __ANDROID_API__\n#define __ANDROID_API__ __ANDROID_MIN_SDK_VERSION__\n#endif\n#define __ANDROID_API_N__ 24\n#define __ANDROID_API_O__ 26\n#define __ANDROID_API_P__ 28\n#define __ANDROID_API_Q__ 29\nint android_get_device_api_level(void);\n' > "$inc/android/api-level.h"
        # Major 16: libc++ then defines the *_l fallbacks inline (strtod_l ... arrive only at API 26).
        printf '#pragma once\n#define __NDK_MAJOR__ 16\n#define __NDK_MINOR__ 0\n#define __NDK_BETA__ 0\n#define __NDK_BUILD__ 0\n#define __NDK_CANARY__ 0\n' > "$inc/android/ndk-version.h"
        for abi in $ANDROID_ABIS; do
            android_sysroot_abi "$dir" "$abi" "$musl_arm64" "$crate" "$rt_arm64"
        done
        rm -rf "$dir/src"
        touch "$dir/.done"
    fi
    echo "$dir"
}

# The per-ABI part: C-library and kernel headers, stub libraries, crt object, builtins.
android_sysroot_abi() {
    local dir=$1 abi=$2 musl_arm64=$3 crate=$4 rt_arm64=$5
    local triple arch musl kernel lib
    triple=$(android_triple "$abi")
    arch=$(android_table_arch "$abi")
    lib="$dir/usr/lib/$triple/$ANDROID_API"
    mkdir -p "$lib" "$dir/stubs/$abi"
    case $abi in
        arm64-v8a) musl="$musl_arm64/usr/include/aarch64-linux-musl"; kernel=/usr/aarch64-linux-gnu/include
                   cp "$rt_arm64"/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.builtins-aarch64.a "$lib/libclang_rt.builtins.a" ;;
        x86_64) musl=/usr/include/x86_64-linux-musl; kernel=/usr/include
                cp /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.builtins-x86_64.a "$lib/libclang_rt.builtins.a" ;;
    esac
    python3 "$ROOT/tools/android/bionicize.py" "$musl" "$crate" "$(android_crate_arch "$abi")" \
        "$dir/usr/include/$triple" "$dir/bionic-values-$abi.tsv" >&2
    for k in linux asm-generic mtd; do cp -r "$kernel/$k" "$dir/usr/include/$triple/"; done
    if [ "$abi" = x86_64 ]; then cp -r /usr/include/x86_64-linux-gnu/asm "$dir/usr/include/$triple/"
    else cp -r "$kernel/asm" "$dir/usr/include/$triple/"; fi
    # Stub libraries: the C library's three from the symbol table, the others from their maps.
    local s tsv="$ROOT/../shared/android/bionic-symbols.tsv" src="$dir/src"
    for s in libc libm libdl; do
        python3 "$ROOT/tools/android/gen_stubs.py" table "$tsv" "$s.so" "$arch" "$ANDROID_API" "$dir/stubs/$abi/$s.c"
    done
    python3 "$ROOT/tools/android/gen_stubs.py" map "$src/system/core/liblog/liblog.map.txt" "$arch" "$ANDROID_API" "$dir/stubs/$abi/liblog.c"
    python3 "$ROOT/tools/android/gen_stubs.py" map "$src/native/android/libandroid.map.txt" "$arch" "$ANDROID_API" "$dir/stubs/$abi/libandroid.c"
    python3 "$ROOT/tools/android/gen_stubs.py" map "$src/frameworks/native/libs/nativewindow/libnativewindow.map.txt" "$arch" "$ANDROID_API" "$dir/stubs/$abi/libnativewindow.c"
    for s in libEGL libGLESv2 libGLESv3; do
        python3 "$ROOT/tools/android/gen_stubs.py" map "$src/frameworks/native/opengl/libs/$s.map.txt" "$arch" "$ANDROID_API" "$dir/stubs/$abi/$s.c"
    done
    for s in libc libm libdl liblog libandroid libnativewindow libEGL libGLESv2 libGLESv3; do
        clang-14 --target="$triple$ANDROID_API" -fno-builtin -w -nostdlib -shared -fuse-ld=lld \
            -Wl,-soname,$s.so -o "$lib/$s.so" "$dir/stubs/$abi/$s.c"
    done
    clang-14 --target="$triple$ANDROID_API" -c -O2 -fPIC -o "$lib/crt_so.o" "$ROOT/tools/android/crt_so.c"
    # pkg-config files for the graphics libraries, as the engine's build asks for them.
    mkdir -p "$lib/pkgconfig"
    printf 'Name: egl\nDescription: Android EGL\nVersion: 1.4\nLibs: -lEGL\nCflags:\n' > "$lib/pkgconfig/egl.pc"
    printf 'Name: glesv2\nDescription: Android GLES 2\nVersion: 2.0\nLibs: -lGLESv2\nCflags:\n' > "$lib/pkgconfig/glesv2.pc"
}
