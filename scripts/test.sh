#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test; then builds the web build and runs its browser tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/install-deps.sh
jobs=$(nproc)
# Mesa keeps allocations for the life of the process; the leak checker's reports on it are not
# about our code.
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's shader cache runs helper threads that the leak checker's stop-the-world can trip over
# when many test processes run at once ("Tracer caught signal 11"); the tests do not need it.
export MESA_SHADER_CACHE_DISABLE=true
# GCC 12's sanitizer runtime follows the dynamic thread-local blocks of dlopened libraries
# (Mesa's driver) through __tls_get_addr and, with Debian 12's glibc, records bogus ranges for some
# of them; the leak check at exit then crashes reading one ("Tracer caught signal 11" in
# ScanRangeForPointers), depending on the process's memory layout. Without that interception the
# blocks are ordinary heap blocks, reached from the thread's own storage like any other.
export ASAN_OPTIONS=intercept_tls_get_addr=0
# The compile-only android.jar (a 45 MB Debian source package and a few seconds), so the Android
# host's Java is compiled against the real API signatures; the rest of the Android toolchain is
# built by scripts/android.sh, and its checks run only once that is in the cache.
scripts/android.sh jar > /dev/null || echo "android.jar could not be made: the Android Java check is skipped."
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

# The web build (with the assets the debug build rendered) and its browser tests: Playwright from
# the lock file, driving Debian's chromium headless.
command -v npm >/dev/null || scripts/install-deps.sh npm
cmake --preset web -DGLIMMERLY_ASSET_DIR="$here/build/debug/assets"
cmake --build --preset web -j "$jobs"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test)
