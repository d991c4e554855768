# CMake toolchain for Android libraries built with Debian's clang against the sysroot and C++
# runtime that scripts/android.sh makes. Set ANDROID_ABI (arm64-v8a or x86_64), ANDROID_SYSROOT
# and ANDROID_CXX (the folders scripts/android.sh prints), e.g.
#   cmake -DCMAKE_TOOLCHAIN_FILE=tools/android/android.toolchain.cmake -DANDROID_ABI=arm64-v8a ...
set(CMAKE_SYSTEM_NAME Linux)
set(ANDROID ON)
set(ANDROID_API 24 CACHE STRING "Android minSdk")
set(ANDROID_ABI "arm64-v8a" CACHE STRING "Android ABI")
set(ANDROID_SYSROOT "" CACHE PATH "Sysroot from scripts/android.sh")
set(ANDROID_CXX "" CACHE PATH "C++ runtime from scripts/android.sh")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ANDROID_ABI ANDROID_SYSROOT ANDROID_CXX ANDROID_API)

if(ANDROID_ABI STREQUAL "arm64-v8a")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
elseif(ANDROID_ABI STREQUAL "x86_64")
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
else()
  message(FATAL_ERROR "Failed to configure 'ANDROID_ABI': ${ANDROID_ABI} is not arm64-v8a or x86_64.")
endif()
set(ANDROID_TRIPLE "${CMAKE_SYSTEM_PROCESSOR}-linux-android")
set(ANDROID_TARGET "${ANDROID_TRIPLE}${ANDROID_API}")
set(ANDROID_LIBDIR "${ANDROID_SYSROOT}/usr/lib/${ANDROID_TRIPLE}/${ANDROID_API}")
set(ANDROID_CXXDIR "${ANDROID_CXX}/${ANDROID_ABI}")

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${ANDROID_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${ANDROID_TARGET})
set(CMAKE_SYSROOT ${ANDROID_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${ANDROID_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# pkg-config answers from the sysroot's own .pc files (EGL, GLES), never from the build machine.
set(ENV{PKG_CONFIG_LIBDIR} "${ANDROID_LIBDIR}/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(_android_cflags "-fPIC -ffunction-sections -fdata-sections -funwind-tables -D_GNU_SOURCE")
set(CMAKE_C_FLAGS_INIT "${_android_cflags}")
set(CMAKE_CXX_FLAGS_INIT "${_android_cflags} -nostdinc++ -isystem ${ANDROID_CXXDIR}/include/c++/v1")

# No start files or libraries from the driver: every object and library is named below, so the
# link is closed (-z defs) against the stub libraries of the platform's stable set only.
# The C++ runtime asks for libpthread and librt, which bionic folds into libc: those requests are
# dropped (--no-dependent-libraries).
set(_android_ldflags "-fuse-ld=lld -nostdlib -Wl,-z,defs -Wl,-z,max-page-size=16384 -Wl,-z,noexecstack -Wl,-z,relro -Wl,-z,now -Wl,--hash-style=both -Wl,--build-id=sha1 -Wl,--exclude-libs,ALL -Wl,--gc-sections -Wl,--no-dependent-libraries -L${ANDROID_LIBDIR}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_android_ldflags} -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/exports.map")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_android_ldflags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_android_ldflags} -pie")
set(CMAKE_CXX_STANDARD_LIBRARIES "${ANDROID_LIBDIR}/crt_so.o ${ANDROID_CXXDIR}/lib/libc++.a ${ANDROID_CXXDIR}/lib/libc++abi.a ${ANDROID_CXXDIR}/lib/libunwind.a ${ANDROID_LIBDIR}/libclang_rt.builtins.a -Wl,--as-needed -landroid -llog -lEGL -lGLESv2 -lm -ldl -lc")
set(CMAKE_C_STANDARD_LIBRARIES "${ANDROID_LIBDIR}/crt_so.o ${ANDROID_LIBDIR}/libclang_rt.builtins.a -Wl,--as-needed -landroid -llog -lEGL -lGLESv2 -lm -ldl -lc")
