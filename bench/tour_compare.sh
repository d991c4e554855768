#!/bin/sh
# Plays the tour (scripts/tour.play) with two builds of the game at 768 × 1024 and 1080 × 1920
# and compares every screenshot pixel by pixel. Exits 0 when all are equal.
#
#   bench/tour_compare.sh OLD_GLIMMERLY [NEW_GLIMMERLY]   (from the repository's root)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
old=$1
new=${2:-$here/build/release/hosts/desktop/glimmerly}
diff=$here/build/release/bench/image_diff/image_diff
work=$(mktemp -d)
status=0
for size in 768x1024 1080x1920; do
  for side in old new; do
    bin=$old
    [ "$side" = new ] && bin=$new
    "$bin" --headless --size "$size" --script "$here/scripts/tour.play" --out "$work/$side-$size" \
      --data-dir "$work/data-$side-$size" >/dev/null 2>&1
  done
  for shot in "$work/old-$size"/*.png; do
    "$diff" "$shot" "$work/new-$size/$(basename "$shot")" | sed "s|$work/old-||" || status=1
  done
done
rm -rf "$work"
exit $status
