#!/bin/sh
# The 2-core frame budget of this build against a build before it, in one run: every frame of
# the tour at 1080 × 1920, 1080 × 2340 and 768 × 1024 (p50, p95, p99, worst, and the worst frames
# with what they drew), drags over 5,000 and 20,000 foam pictures in the spa, and the peak memory
# of a pass; before and after take turns, so both meet the same load. From the repository's root,
# after `cmake --preset release && cmake --build --preset release`:
#
#   bench/frame_budget.sh BEFORE_BUILD_DIR [AFTER_BUILD_DIR]     (a release build tree of the earlier sources,
#                                               with bench/screens/screen_bench, bench/foam/foam_bench)
#
# Build the earlier sources' tree with this one's bench/screens/screen_bench.cpp and bench/foam/
# copied in (they build against either renderer). The sprite scene against LÖVE is
# bench/shared_scene.sh.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
before=$1
after=${2:-build/release}
two="env LP_NUM_THREADS=2 taskset -c 0,1"
# Each block: a title, then the same program of the before and the after build in turn.
block() {
  title=$1
  program=$2
  shift 2
  for side in before after; do
    dir=$before
    [ "$side" = after ] && dir=$after
    echo
    echo "### $title, $side"
    echo
    $two "$dir/$program" "$@" 2>/dev/null | grep -v StartHook
  done
}
for size in 1080x1920 1080x2340 768x1024; do
  block "$size" bench/screens/screen_bench --size "$size" --repeat 1 --shortcuts-only --worst 6
done
block foam bench/foam/foam_bench --counts 5000,20000 --frames 120
block memory bench/screens/screen_bench --size 1080x1920 --memory
