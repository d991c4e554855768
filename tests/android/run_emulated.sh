#!/usr/bin/env bash
# Runs arm64 Android libraries under qemu-aarch64, in an arm64 glibc process made of Debian's
# packages (apt-get download), with small shims of ours standing in for the Android system
# libraries (tests/android/emulated). Modes:
#   run_emulated.sh run LIB      calls the probe app's entry point; it must answer 3 (a thread, an
#                                exception caught, a stream formatted)
#   run_emulated.sh load LIB     loads the game's LIB with every symbol bound at once and finds its
#                                entry point (its imports resolve, its static constructors run)
#   run_emulated.sh play LIB ASSET_DIR SCRIPT OUT_DIR [WxH]
#                                plays a play script through the game's JNI entry points, drawing
#                                with Debian's arm64 Mesa (llvmpipe, one thread: Mesa's worker
#                                threads hang at exit under qemu-user), and writes the script's
#                                shots as PNG into OUT_DIR; 0.5 to 1.3 s a frame on this machine
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/android/env.sh"
mode=$1 lib=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
android_apt_setup
sysroot=$(android_sysroot)
e="$ROOT/tests/android/emulated"
BASE="libc6 libc6-dev libgcc-s1"
# Mesa's EGL and GLES for arm64 with everything they need (apt-cache depends --recurse).
MESA="gcc-12-base libbsd0 libdrm-amdgpu1 libdrm-common libdrm-nouveau2 libdrm-radeon1 libdrm2 libedit2
libegl-mesa0 libegl1 libelf1 libexpat1 libffi8 libgbm1 libgl1-mesa-dri libglapi-mesa libgles2 libglvnd0
libicu72 libllvm15 liblzma5 libmd0 libsensors-config libsensors5 libstdc++6 libtinfo6 libwayland-client0
libwayland-server0 libx11-6 libx11-data libx11-xcb1 libxau6 libxcb-dri2-0 libxcb-dri3-0 libxcb-present0
libxcb-randr0 libxcb-sync1 libxcb-xfixes0 libxcb1 libxdmcp6 libxml2 libxshmfence1 libz3-4 libzstd1 zlib1g"
packages=$BASE
[ "$mode" = play ] && packages="$BASE $MESA"
work="$CACHE/emulated-$(android_key "$0" "$e"/*.c <(echo "$sysroot $packages"))"
if [ ! -f "$work/.done" ]; then
    rm -rf "$work" && mkdir -p "$work/root" "$work/shim"
    for p in $packages; do cp -a "$(android_apt_arm64 "$p")/." "$work/root/"; done
    builtins="$(android_apt_arm64 libclang-rt-14-dev)/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.builtins-aarch64.a"
    r="$work/root" l="$work/root/usr/lib/aarch64-linux-gnu" s="$work/shim"
    cc=(clang-14 --target=aarch64-linux-gnu --sysroot="$r" -isystem /usr/aarch64-linux-gnu/include
        -fuse-ld=lld -nostdlib -O2 -fPIC)
    "${cc[@]}" -shared -Wl,-soname,libc.so -o "$s/libc.so" "$e/shim_libc.c" "$l/libc.so" "$builtins"
    "${cc[@]}" -shared -Wl,-soname,liblog.so -o "$s/liblog.so" "$e/shim_liblog.c" "$l/libc.so" "$builtins"
    echo 'void glimmerly_shim(void) {}' > "$s/empty.c"
    "${cc[@]}" -shared -Wl,-soname,libdl.so -o "$s/libdl.so" "$s/empty.c" -Wl,--no-as-needed "$l/libc.so"
    "${cc[@]}" -shared -Wl,-soname,libm.so -o "$s/libm.so" "$s/empty.c" -Wl,--no-as-needed "$r/lib/aarch64-linux-gnu/libm.so.6"
    if [ "$mode" = play ]; then
        # The window and EGL over Mesa's surfaceless display; GLES is Mesa's under Android's name.
        "${cc[@]}" -shared -Wl,-soname,libandroid.so -o "$s/libandroid.so" "$e/shim_libandroid.c" "$l/libc.so" "$builtins"
        "${cc[@]}" -shared -Wl,-soname,libEGL.so -o "$s/libEGL.so" "$e/shim_libegl.c" -Wl,--no-as-needed "$l/libEGL.so.1" "$l/libc.so" "$builtins"
        "${cc[@]}" -shared -Wl,-soname,libGLESv2.so -o "$s/libGLESv2.so" "$s/empty.c" -Wl,--no-as-needed "$l/libGLESv2.so.2"
    else
        # The graphics and activity libraries: the platform's symbols as functions that do
        # nothing, enough to bind a library that is loaded, not run.
        for n in libEGL libGLESv2 libandroid; do
            "${cc[@]}" -fno-builtin -w -shared -Wl,-soname,$n.so -o "$s/$n.so" "$sysroot/stubs/arm64-v8a/$n.c"
        done
    fi
    # The game seeds its randomness from std::random_device, which reads /dev/urandom; in the
    # emulated root that is a file holding 1, the host build's default --seed, so both runs draw
    # the same fireworks and sparkles.
    mkdir -p "$r/dev" && printf '\001\000\000\000' > "$r/dev/urandom"
    for h in harness game_harness; do
        "${cc[@]}" -I"$sysroot/usr/include" -o "$s/$h" "$l/crt1.o" "$l/crti.o" "$e/$h.c" "$l/libc.so" "$builtins" "$l/crtn.o"
    done
    touch "$work/.done"
fi
qemu=(qemu-aarch64 -L "$work/root" -E LD_LIBRARY_PATH="$work/shim:$work/root/usr/lib/aarch64-linux-gnu"
      -E LD_PRELOAD="$work/shim/libc.so" -E LP_NUM_THREADS=0 -E MESA_SHADER_CACHE_DISABLE=true)
case $mode in
    run) "${qemu[@]}" "$work/shim/harness" "$lib" Java_org_glimmerly_probe_ProbeActivity_nativeRun 3 ;;
    load) "${qemu[@]}" "$work/shim/harness" "$lib" Java_org_glimmerly_game_GameLib_nativeCreate load ;;
    play)
        assets=$(cd "$3" && pwd) script=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
        mkdir -p "$5" && out=$(cd "$5" && pwd)
        files=$(mktemp -d)
        GLIMMERLY_EMULATED_ASSETS="$assets" "${qemu[@]}" "$work/shim/game_harness" "$lib" "$assets" "$files" "$script" "$out" ${6:-}
        rm -rf "$files"
        for ppm in "$out"/*.ppm; do convert "$ppm" "${ppm%.ppm}.png" && rm "$ppm"; done ;;
    *) echo "usage: run_emulated.sh run|load LIB | play LIB ASSET_DIR SCRIPT OUT_DIR" >&2; exit 2 ;;
esac
