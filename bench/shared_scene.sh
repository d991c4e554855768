#!/bin/sh
# The shared sprite scene drawn by the engine and by LÖVE 11.4 on the same two pinned cores, runs
# alternating so that both meet the same load: 64 px sprites at 10,000 and 20,000, 8 px ones at
# 20,000 and 50,000. Prints the load before and after, and one table of medians over the repeats
# (each run's figures beside them) with the engine's speed over LÖVE's.
#
#   bench/shared_scene.sh [repeats] [cases]    (from the repository's root, after a release build)
#
#   repeats  runs of each case, each side (default 3)
#   cases    size:count pairs (default "64:10000 64:20000 8:20000 8:50000")
#
# Needs Debian's love and Xvfb; LÖVE runs ../shared/bench/love/ (or $LOVE_SCENE) in a window of
# its own X server, the engine headless. Both, and the X server, run with LP_NUM_THREADS=2 on the
# cores in $BENCH_CORES (default 0,1). $SPRITE_BENCH runs another build's sprite_bench (a base to
# compare with); $ENGINE_ENV is set for the engine's runs alone (e.g. GLIBC_TUNABLES=...).
set -eu
repeats=${1:-3}
cases=${2:-"64:10000 64:20000 8:20000 8:50000"}
cores=${BENCH_CORES:-0,1}
ENGINE_ENV=${ENGINE_ENV:-}
here=$(cd "$(dirname "$0")/.." && pwd)
bench=${SPRITE_BENCH:-$here/build/release/bench/sprites/sprite_bench}
scene=${LOVE_SCENE:-$here/../shared/bench/love}
picture=${SHARED_PICTURE:-$scene/../sprite.png}
display=:${BENCH_DISPLAY:-87}
[ -x "$bench" ] || { echo "shared_scene.sh: Failed to find '$bench': build the release preset first." >&2; exit 1; }
export LP_NUM_THREADS=2
taskset -c "$cores" Xvfb "$display" -screen 0 1024x1280x24 >/dev/null 2>&1 &
xvfb=$!
out=$(mktemp)
trap 'kill $xvfb 2>/dev/null; rm -f "$out"' EXIT
sleep 1
echo "load before: $(uptime)"
for r in $(seq "$repeats"); do
  for c in $cases; do
    size=${c%%:*} n=${c##*:}
    env $ENGINE_ENV taskset -c "$cores" "$bench" --shared-scene --picture "$picture" --sizes "$size" --counts "$n" --all | grep RESULT >>"$out"
    scale=$(awk "BEGIN { print $size / 64 }")
    DISPLAY=$display vblank_mode=0 BM_SCALE=$scale taskset -c "$cores" love "$scene" batch "$n" 2>/dev/null | grep RESULT |
      sed "s/RESULT/RESULT size=$size/" >>"$out"
  done
done
echo "load after:  $(uptime)"
echo "cores $cores, LP_NUM_THREADS=2, $repeats runs each side; ms a frame, median (each run)"
echo
awk '
  function field(name,   i) { for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) return substr($i, length(name) + 2); return "" }
  # The median of the space-separated figures in s.
  function median(s,   v, m, i, j, t) {
    m = split(s, v, " ")
    for (i = 2; i <= m; ++i) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  function runs(s,   v, m, i, o) { m = split(s, v, " "); o = ""; for (i = 1; i <= m; ++i) o = o (i > 1 ? " / " : "") sprintf("%.1f", v[i]); return o }
  {
    key = field("size") " px, " field("N"); peer = field("peer")
    if (!(key in seen)) { seen[key] = 1; order[++n] = key }
    if (peer == "glimmerly") { e[key] = e[key] " " field("ms"); d[key] = field("draws"); b[key] = field("bytes") }
    else l[key] = l[key] " " field("ms")
  }
  END {
    print "| sprites | LÖVE 11.4 sprite batch, ms | engine, ms | speed over LÖVE | draw calls | bytes uploaded |"
    print "|---|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) { k = order[i]; me = median(e[k]); ml = median(l[k]); speed = 0
      if (me > 0) speed = ml / me
      printf "| %s | %.1f (%s) | %.1f (%s) | %.2f× | %s | %s |\n", k, ml, runs(l[k]), me, runs(e[k]), speed, d[k], b[k] }
  }' "$out"
