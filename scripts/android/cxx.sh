# The C++ runtime for Android (libc++, libc++abi, libunwind; static), built from Debian's LLVM
# source for each ABI against our sysroot. Sourced by scripts/android.sh.

# Builds (once per input) and prints the folder holding <abi>/include/c++/v1 and <abi>/lib.
android_cxx() {
    local sysroot=$1 llvm key dir abi
    llvm=$(android_apt_source llvm-toolchain-14)
    key=$(android_key "$ROOT/scripts/android/cxx.sh" "$llvm"/*.dsc <(echo "$sysroot $ANDROID_ABIS"; dpkg-query -W clang-14 lld-14 cmake ninja-build))
    dir="$CACHE/cxx-$key"
    if [ ! -f "$dir/.done" ]; then
        [ -z "${ANDROID_DRY_RUN:-}" ] || return 1
        rm -rf "$dir" && mkdir -p "$dir/src"
        tar -xJf "$(android_orig_tarball "$llvm")" -C "$dir/src" --strip-components=1 \
            llvm-toolchain-14_14.0.6/libcxx llvm-toolchain-14_14.0.6/libcxxabi \
            llvm-toolchain-14_14.0.6/libunwind llvm-toolchain-14_14.0.6/runtimes \
            llvm-toolchain-14_14.0.6/cmake llvm-toolchain-14_14.0.6/llvm/cmake \
            llvm-toolchain-14_14.0.6/llvm/utils/llvm-lit llvm-toolchain-14_14.0.6/llvm/utils/lit
        for abi in $ANDROID_ABIS; do
            android_cxx_abi "$dir" "$sysroot" "$abi"
        done
        rm -rf "$dir/src"
        touch "$dir/.done"
    fi
    echo "$dir"
}

android_cxx_abi() {
    local dir=$1 sysroot=$2 abi=$3 target
    target=$(android_triple "$abi")$ANDROID_API
    local flags="--target=$target --sysroot=$sysroot -fPIC -ffunction-sections -fdata-sections -D_GNU_SOURCE"
    cmake -G Ninja -S "$dir/src/runtimes" -B "$dir/build-$abi" -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/$abi" \
        -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="${target%%-*}" \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_ASM_COMPILER=clang-14 \
        -DCMAKE_C_COMPILER_TARGET="$target" -DCMAKE_CXX_COMPILER_TARGET="$target" \
        -DCMAKE_ASM_COMPILER_TARGET="$target" -DCMAKE_SYSROOT="$sysroot" \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_ASM_FLAGS="$flags" \
        -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        -DLLVM_ENABLE_RUNTIMES="libcxx;libcxxabi;libunwind" \
        -DLIBCXX_ENABLE_SHARED=OFF -DLIBCXXABI_ENABLE_SHARED=OFF -DLIBUNWIND_ENABLE_SHARED=OFF \
        -DLIBCXX_CXX_ABI=libcxxabi -DLIBCXXABI_USE_LLVM_UNWINDER=ON \
        -DLIBCXX_USE_COMPILER_RT=ON -DLIBCXXABI_USE_COMPILER_RT=ON -DLIBUNWIND_USE_COMPILER_RT=ON \
        -DLIBCXX_ABI_NAMESPACE=__ndk1 -DLIBCXX_HERMETIC_STATIC_LIBRARY=ON \
        -DLIBCXXABI_HERMETIC_STATIC_LIBRARY=ON -DLIBUNWIND_HERMETIC_STATIC_LIBRARY=ON \
        -DLIBCXX_INCLUDE_TESTS=OFF -DLIBCXX_INCLUDE_BENCHMARKS=OFF -DLIBCXXABI_INCLUDE_TESTS=OFF \
        -DLIBUNWIND_INCLUDE_TESTS=OFF -DLIBCXX_INCLUDE_DOCS=OFF -DLIBUNWIND_INCLUDE_DOCS=OFF \
        -DLIBCXX_ENABLE_EXPERIMENTAL_LIBRARY=OFF > "$dir/cmake-$abi.log" 2>&1 \
        || { tail -30 "$dir/cmake-$abi.log" >&2; return 1; }
    ninja -C "$dir/build-$abi" -j"${ANDROID_JOBS:-6}" install > "$dir/build-$abi.log" 2>&1 \
        || { grep -E 'error|FAILED' "$dir/build-$abi.log" | head -40 >&2; return 1; }
    rm -rf "$dir/build-$abi"
}
