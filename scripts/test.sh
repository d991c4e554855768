#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test; then builds the web build and runs its browser tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/install-deps.sh
jobs=$(nproc)
# Mesa, fontconfig and the SVG renderer keep allocations for the life of the process; the leak
# checker's reports on them are not about our code. (The asset tool runs during the build.)
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's shader cache runs helper threads that the leak checker's stop-the-world can trip over
# when many test processes run at once ("Tracer caught signal 11"); the tests do not need it.
export MESA_SHADER_CACHE_DISABLE=true
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

# The web build (with the assets the debug build rendered) and its browser tests: Playwright from
# the lock file, driving Debian's chromium headless.
command -v npm >/dev/null || scripts/install-deps.sh npm
cmake --preset web -DGLIMMERLY_ASSET_DIR="$here/build/debug/assets"
cmake --build --preset web -j "$jobs"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test)
