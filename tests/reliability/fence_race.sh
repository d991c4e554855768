#!/usr/bin/env bash
# The software rasteriser's fence race made to happen at once: the monkey with every broadcast off
# the main thread slowed by a millisecond (widen_broadcast.c, preloaded) and glibc keeping no
# small-block caches, so that a late unlock into a freed fence lands on a block's list links.
# Without the driver guard the game aborts within seconds; with it every run ends clean.
#   fence_race.sh EXE SEEDS EVENTS   (a release build: the sanitizer's allocator hides the race)
set -u
exe=$1 seeds=$2 events=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/widen_broadcast.so" "$here/widen_broadcast.c" -ldl || exit 1
status=0
for seed in $(seq 1 "$seeds"); do
  mkdir -p "$work/$seed"
  LP_NUM_THREADS=1 LD_PRELOAD="$work/widen_broadcast.so" \
    GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0 \
    "$exe" --monkey "$seed" --events "$events" --size 120x160 --out "$work/$seed/out" --data-dir "$work/$seed/data" \
    >"$work/$seed/stdout" 2>"$work/$seed/stderr"
  rc=$?
  if [ $rc -eq 0 ]; then
    echo "fence race: seed $seed, $(head -1 "$work/$seed/stdout" | sed 's/^monkey: seed [0-9]*, //')"
  else
    status=1
    echo "fence race: seed $seed ended with status $rc: $(grep -v '^\[' "$work/$seed/stderr" | tail -1)"
  fi
done
exit $status
