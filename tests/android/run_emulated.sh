#!/usr/bin/env bash
# Runs arm64 Android libraries under qemu-aarch64, in an arm64 glibc process made of Debian's
# packages (apt-get download), with small shims of ours standing in for the Android system
# libraries (tests/android/emulated). Two modes:
#   run_emulated.sh run LIB      calls the probe app's entry point; it must answer 3 (a thread, an
#                                exception caught, a stream formatted)
#   run_emulated.sh load LIB     loads LIB with every symbol bound at once and finds the game's
#                                entry point (its imports resolve, its static constructors run)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/android/env.sh"
mode=$1 lib=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
android_apt_setup
sysroot=$(android_sysroot)
work="$CACHE/emulated-$(android_key "$0" "$ROOT"/tests/android/emulated/*.c <(echo "$sysroot"))"
if [ ! -f "$work/.done" ]; then
    rm -rf "$work" && mkdir -p "$work/root" "$work/shim"
    for p in libc6 libc6-dev libgcc-s1; do cp -a "$(android_apt_arm64 $p)/." "$work/root/"; done
    builtins="$(android_apt_arm64 libclang-rt-14-dev)/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.builtins-aarch64.a"
    r="$work/root" l="$work/root/usr/lib/aarch64-linux-gnu" e="$ROOT/tests/android/emulated"
    cc=(clang-14 --target=aarch64-linux-gnu --sysroot="$r" -isystem /usr/aarch64-linux-gnu/include
        -fuse-ld=lld -nostdlib -O2 -fPIC)
    "${cc[@]}" -shared -Wl,-soname,libc.so -o "$work/shim/libc.so" "$e/shim_libc.c" "$l/libc.so" "$builtins"
    "${cc[@]}" -shared -Wl,-soname,liblog.so -o "$work/shim/liblog.so" "$e/shim_liblog.c" "$l/libc.so" "$builtins"
    echo 'void glimmerly_shim(void) {}' > "$work/shim/empty.c"
    "${cc[@]}" -shared -Wl,-soname,libdl.so -o "$work/shim/libdl.so" "$work/shim/empty.c" -Wl,--no-as-needed "$l/libc.so"
    "${cc[@]}" -shared -Wl,-soname,libm.so -o "$work/shim/libm.so" "$work/shim/empty.c" -Wl,--no-as-needed "$r/lib/aarch64-linux-gnu/libm.so.6"
    # The graphics and activity libraries: the platform's symbols as functions that do nothing,
    # enough to bind a library that is loaded, not run.
    for s in libEGL libGLESv2 libandroid; do
        "${cc[@]}" -fno-builtin -w -shared -Wl,-soname,$s.so -o "$work/shim/$s.so" "$sysroot/stubs/arm64-v8a/$s.c"
    done
    "${cc[@]}" -I"$sysroot/usr/include" -o "$work/shim/harness" "$l/crt1.o" "$l/crti.o" "$e/harness.c" \
        "$l/libc.so" "$builtins" "$l/crtn.o"
    touch "$work/.done"
fi
qemu=(qemu-aarch64 -L "$work/root" -E LD_LIBRARY_PATH="$work/shim" -E LD_PRELOAD="$work/shim/libc.so"
      "$work/shim/harness" "$lib")
case $mode in
    run) "${qemu[@]}" Java_org_glimmerly_probe_ProbeActivity_nativeRun 3 ;;
    load) "${qemu[@]}" Java_org_glimmerly_game_GameLib_nativeCreate load ;;
    *) echo "usage: run_emulated.sh run|load LIB" >&2; exit 2 ;;
esac
