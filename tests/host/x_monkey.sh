#!/usr/bin/env bash
# The monkey on the desktop window: real X events (xdotool) on the game under an Xvfb of its own,
# seeded, the window's watchdog judging lock-outs (30 s of game time with nothing to press). The
# game opens no window of its own: a grown-up's question it draws in its window is closed, when
# the monkey has not answered it, with the question's own "Not now". A game the monkey ended (the
# exit question's quit) is launched again, each launch with a trace of its own.
#
#   x_monkey.sh GLIMMERLY ASSET_DIR SEED EVENTS
set -uo pipefail
game=$1 assets=$2 seed=$3 events=$4
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
tmp=$(mktemp -d /tmp/glimmerly-xmonkey-XXXXXX)
source "$(dirname "$0")/support/own_xvfb.sh"
fail() { echo "FAIL (seed $seed, event $done_events, launch $launches): $*"; tail -20 "$tmp/game$launches.log" 2>/dev/null; exit 1; }

start_own_xvfb
# A right answer opens the store page or the photo: through a stand-in that only writes it down.
mkdir -p "$tmp/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$tmp" > "$tmp/bin/xdg-open"
chmod +x "$tmp/bin/xdg-open"

w=240 h=320 launches=0 done_events=0 window=""
launch() {
  launches=$((launches + 1))
  PATH="$tmp/bin:$PATH" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ALSOFT_DRIVERS=null "$game" --size ${w}x$h \
    --assets "$assets" --data-dir "$tmp/data" --trace "$tmp/trace$launches.jsonl" --seed "$seed" --watchdog \
    >"$tmp/game$launches.log" 2>&1 &
  game_pid=$!
  window=""
  for ((i = 0; i < 200; i++)); do
    window=$(xdotool search --name '^Glimmerly$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window named Glimmerly"
}
# The windows beside the game's own: the game must open none.
other_windows() {
  local id
  for id in $(xdotool search --name '.' 2>/dev/null); do [ "$id" = "$window" ] || echo "$id"; done
}
no_other_windows() {
  local boxes
  boxes=$(for id in $(other_windows); do xdotool getwindowname "$id"; done | tr '\n' ' ')
  [ -z "$boxes" ] || fail "the game opened a window of its own: $boxes"
}
# Presses "Not now" on a grown-up's question still open (asked more often than answered).
in_trace() { grep -c -- "$1" "$tmp/trace$launches.jsonl" 2>/dev/null || true; }
close_question() {
  local asked answered
  asked=$(in_trace 'A grown-up was asked')
  answered=$(in_trace 'The grown-up \(answer was\|question was closed\)')
  [ "$asked" -gt "$answered" ] && xdotool mousemove --window "$window" ${not_now%,*} ${not_now#*,} click 1 2>/dev/null
  no_other_windows
}

# Design-grid points (768 x 1024, origin bottom-left) where the game's buttons often are: half of
# the clicks go near one of them, so that the monkey gets past the title. The last four are the
# grown-up question's three answers and its "Not now".
spots=(261,125 225,400 540,400 720,910 700,890 65,750 185,67 705,525 705,465 134,75 634,75 259,75 60,960 299,427 468,428
  249,472 384,472 519,472 384,377)
# The question's "Not now" in window pixels (its design point, from the top-left).
not_now="$((384 * w / 768)),$((h - 377 * h / 1024))"
RANDOM=$seed
launch
while [ $done_events -lt "$events" ]; do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    game_pid=""
    [ $status -eq 3 ] && fail "the watchdog saw a lock-out: $(grep watchdog "$tmp/game$launches.log")"
    [ $status -eq 0 ] || fail "the game ended with status $status"
    launch
  fi
  r=$((RANDOM % 100))
  x=$((RANDOM % w)) y=$((RANDOM % h))
  if [ $((RANDOM % 2)) -eq 0 ]; then
    spot=${spots[$((RANDOM % ${#spots[@]}))]}
    x=$(((${spot%,*} * w / 768) + RANDOM % 9 - 4)) y=$((h - ${spot#*,} * h / 1024 + RANDOM % 9 - 4))
  fi
  if [ $r -lt 70 ]; then
    xdotool mousemove --window "$window" $x $y click 1 2>/dev/null
  elif [ $r -lt 85 ]; then
    x2=$((RANDOM % w)) y2=$((RANDOM % h))
    xdotool mousemove --window "$window" $x $y mousedown 1 sleep 0.05 mousemove --window "$window" $(((x + x2) / 2)) $(((y + y2) / 2)) \
      sleep 0.05 mousemove --window "$window" $x2 $y2 mouseup 1 2>/dev/null
  elif [ $r -lt 90 ]; then
    xdotool key --window "$window" Escape 2>/dev/null
  else
    sleep 0.3
  fi
  done_events=$((done_events + 1))
  [ $((done_events % 10)) -eq 0 ] && close_question
  sleep 0.03
done
# The game ends on SIGTERM at once, whatever it shows (a question is drawn by its own frame loop).
no_other_windows
kill -TERM "$game_pid" 2>/dev/null
for ((i = 0; i < 30; i++)); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  kill -KILL "$game_pid" 2>/dev/null
  fail "the game did not end within 3 s of SIGTERM"
fi
wait "$game_pid"
status=$?
game_pid=""
[ $status -eq 3 ] && fail "the watchdog saw a lock-out"
[ $status -eq 0 ] || fail "the game ended with status $status"
screens=$(cat "$tmp"/trace*.jsonl | grep -o '"op":"replace","class":"[A-Za-z]*"' | sed 's/.*"class":"//; s/"//' | sort | uniq -c | awk '{printf "%s %s, ", $2, $1}')
echo "x monkey: seed $seed, $events X events over $launches launches, no lock-out; screens reached: ${screens%, }"
