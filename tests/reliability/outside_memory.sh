#!/usr/bin/env bash
# Resident memory of the real executable over many passes of the whole tour, read from outside
# (/proc/PID/status) while the game plays: one line a pass (pass, VmRSS in kB), then the figure,
# the end's level against the level after pass 10. Fails when it ends more than 5 % above it.
#
#   outside_memory.sh GLIMMERLY ASSET_DIR TOUR PASSES [SIZE]
set -uo pipefail
exe=$1 assets=$2 tour=$3 passes=$4 size=${5:-240x320}
work=$(mktemp -d)
trap 'kill $game 2>/dev/null; rm -rf "$work"' EXIT
# The tour without its pictures, again and again; it ends on the title, where the next begins.
grep -v -E '^\s*(shot|dump)\b' "$tour" >"$work/pass.play"
for ((i = 0; i < passes; i++)); do cat "$work/pass.play"; done >"$work/all.play"
"$exe" --headless --size "$size" --assets "$assets" --data-dir "$work/data" --out "$work/out" \
  --script "$work/all.play" --trace "$work/trace.jsonl" >"$work/stdout" 2>"$work/stderr" &
game=$!
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$game/status" 2>/dev/null; }
# A pass ends when the home button has brought the title back.
done_passes() { local n; n=$(grep -c '"op":"replace","class":"Splash"' "$work/trace.jsonl" 2>/dev/null); echo "${n:-0}"; }
seen=0 at10="" last=""
while kill -0 $game 2>/dev/null; do
  n=$(done_passes)
  r=$(rss)
  [ -n "$r" ] && last=$r
  if [ "$n" -gt "$seen" ] && [ -n "$r" ]; then
    seen=$n
    echo "pass $n: $r kB"
    [ -z "$at10" ] && [ "$n" -ge 10 ] && at10=$r
  fi
  sleep 0.2
done
wait $game
status=$?
[ $status -eq 0 ] || { echo "the game ended with status $status"; tail -5 "$work/stderr"; exit 1; }
[ -n "$at10" ] || { echo "fewer than 10 passes ($seen)"; exit 1; }
awk -v a="$at10" -v b="$last" -v n="$seen" 'BEGIN {
  d = (b - a) * 100.0 / a
  printf "resident memory from outside: %d kB after pass 10, %d kB after pass %d: %+.1f %%\n", a, b, n, d
  exit !(d <= 5.0)
}'
