#!/usr/bin/env bash
# Resident memory of the real executable over many passes of the whole tour, read from outside
# (/proc/PID/status, five times a second) while the game plays: one line a pass (the median of the
# pass's samples, their mean and the highest, in kB), then the figure: the level over the last five
# passes against the level over passes 6 to 10, each the mean of every sample in them. Fails when
# it ends more than 5 % above it. (The heap is trimmed every few seconds, so a pass's samples
# fall around two values and a single pass's median jumps between them: the mean over five
# passes does not.)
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
seen=0 at10="" last="" samples=() sums=() counts=()
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
highest() { printf '%s\n' "$@" | sort -n | tail -1; }
total() { printf '%s\n' "$@" | awk '{ s += $1 } END { print s + 0 }'; }
# The mean of every sample of passes $1 to $2.
level() {
  local s=0 c=0 i
  for ((i = $1; i <= $2; i++)); do s=$((s + ${sums[$i]:-0})) c=$((c + ${counts[$i]:-0})); done
  [ $c -gt 0 ] && echo $((s / c))
}
while kill -0 $game 2>/dev/null; do
  n=$(done_passes)
  r=$(rss)
  if [ "$n" -gt "$seen" ] && [ ${#samples[@]} -gt 0 ]; then
    seen=$n
    last=$(median "${samples[@]}")
    sums[$n]=$(total "${samples[@]}") counts[$n]=${#samples[@]}
    echo "pass $n: $last kB (mean $((${sums[$n]} / ${counts[$n]})), highest $(highest "${samples[@]}") kB)"
    [ -z "$at10" ] && [ "$n" -ge 10 ] && at10=$last
    samples=()
  fi
  [ -n "$r" ] && samples+=("$r")
  sleep 0.2
done
wait $game
status=$?
[ $status -eq 0 ] || { echo "the game ended with status $status"; tail -5 "$work/stderr"; exit 1; }
[ -n "$at10" ] || { echo "fewer than 10 passes ($seen)"; exit 1; }
early=$(level 6 10) late=$(level $((seen - 4)) "$seen")
awk -v a="$at10" -v b="$last" -v e="$early" -v l="$late" -v n="$seen" 'BEGIN {
  printf "single passes: median %d kB in pass 10, %d kB in pass %d: %+.1f %%\n", a, b, n, (b - a) * 100.0 / a
  d = (l - e) * 100.0 / e
  printf "resident memory from outside: %d kB over passes 6-10, %d kB over passes %d-%d: %+.1f %%\n", e, l, n - 4, n, d
  exit !(d <= 5.0)
}'
