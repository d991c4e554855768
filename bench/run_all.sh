#!/bin/sh
# Every performance figure in one run, as tables (Markdown), each with its comparison measured in
# the same run. From the repository's root, after `cmake --preset release && cmake --build
# --preset release`:
#
#   bench/run_all.sh [--no-love]
#
# The 2-core budget runs with the software rasteriser on two cores (LP_NUM_THREADS=2, pinned with
# taskset to cores 0 and 1); the shared sprite scene runs as its README has it (all cores).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
screens=build/release/bench/screens/screen_bench
two="env LP_NUM_THREADS=2 taskset -c 0,1"

echo "## The 2-core budget: every frame of the tour, by screen (plain passes alternate with the shortcuts)"
for size in 1080x1920 768x1024; do
  echo
  $two "$screens" --size "$size" --repeat 2 2>/dev/null | grep -v StartHook
done
echo
echo "## Screen builds (2 cores)"
echo
$two "$screens" --size 1080x1920 --builds 2>/dev/null | grep -v StartHook
echo
echo "## Start-up, headless (2 cores)"
for size in 768x1024 1080x1920; do
  echo
  $two "$screens" --size "$size" --startup --launched-at "$(date +%s%N)" 2>/dev/null | grep -v StartHook
done
echo
echo "## Memory of a pass (2 cores)"
echo
$two "$screens" --size 1080x1920 --memory 2>/dev/null | grep -v StartHook
echo
echo "## Particles against sprites (all cores)"
echo
build/release/bench/particles/particle_bench
if [ "${1:-}" != --no-love ]; then
  echo
  echo "## The shared sprite scene beside LÖVE 11.4 (all cores, runs alternating)"
  echo
  bench/shared_scene.sh 2
fi
