#!/bin/sh
# The shared sprite scene drawn by the engine and by LÖVE 11.4, runs alternating so that both
# meet the same load: 64 px sprites at 10,000 and 20,000, 8 px ones at 20,000 and 50,000.
#
#   bench/shared_scene.sh [repeats]    (from the repository's root, after a release build)
#
# Needs Debian's love and Xvfb; LÖVE runs ../shared/bench/love/ (or $LOVE_SCENE) in a window
# of its own X server, the engine headless.
set -eu
repeats=${1:-2}
here=$(cd "$(dirname "$0")/.." && pwd)
bench=$here/build/release/bench/sprites/sprite_bench
scene=${LOVE_SCENE:-$here/../shared/bench/love}
picture=${SHARED_PICTURE:-$scene/../sprite.png}
display=:${BENCH_DISPLAY:-87}
Xvfb "$display" -screen 0 1024x1280x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
out=$(mktemp)
for r in $(seq "$repeats"); do
  for c in 64:10000 64:20000 8:20000 8:50000; do
    size=${c%%:*} n=${c##*:}
    "$bench" --shared-scene --picture "$picture" --sizes "$size" --counts "$n" | sed "s/^/$r /" >>"$out"
    scale=$(awk "BEGIN { print $size / 64 }")
    DISPLAY=$display vblank_mode=0 BM_SCALE=$scale love "$scene" batch "$n" 2>/dev/null | grep RESULT |
      sed "s/^/$r /; s/RESULT/RESULT size=$size/" >>"$out"
  done
done
awk '
  function field(name,   i) { for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) return substr($i, length(name) + 2); return "" }
  {
    key = field("size") " px, " field("N"); peer = field("peer")
    if (!(key in seen)) { seen[key] = 1; order[++n] = key }
    if (peer == "glimmerly") { e[key] = e[key] sep[key "e"] sprintf("%.1f", field("ms")); sep[key "e"] = " / "; es[key] += field("ms")
                               d[key] = field("draws"); b[key] = field("bytes") }
    else { l[key] = l[key] sep[key "l"] sprintf("%.1f", field("ms")); sep[key "l"] = " / "; ls[key] += field("ms") }
  }
  END {
    print "| sprites | LÖVE 11.4 sprite batch, ms | engine, ms | engine ÷ LÖVE | speed over LÖVE | draw calls | bytes uploaded |"
    print "|---|---|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) { k = order[i]
      printf "| %s | %s | %s | %.2f | %.2f× | %s | %s |\n", k, l[k], e[k], es[k] / ls[k], ls[k] / es[k], d[k], b[k] }
  }' "$out"
rm -f "$out"
