#!/usr/bin/env bash
# The grown-up's question in the real window under an Xvfb of its own: drawn by the game in the
# window (its box in a window shot, the title dimmed around it), answered right and wrong by the
# mouse and by the keys, Escape closing it without reaching the title under it, and SIGTERM while
# it is open ending the game within a second. The store page's opener is a stand-in that writes
# what it was given.
# usage: question_test.sh GLIMMERLY ASSET_DIR
set -uo pipefail
game=$1 assets=$2
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f "$assets/gate_box.png" ] || { echo "SKIP: the assets are not built"; exit 77; }

tmp=$(mktemp -d /tmp/glimmerly-question-XXXXXX)
source "$(dirname "$0")/support/own_xvfb.sh"
fail() { echo "FAIL ($case): $*"; echo "--- game output"; cat "$tmp/game.log" 2>/dev/null; exit 1; }
case=start

wait_for() {
  local tries=$1; shift
  for ((i = 0; i < tries; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
in_trace() { grep -q -- "$1" "$tmp/trace.jsonl" 2>/dev/null; }
count() { grep -c -- "$1" "$tmp/trace.jsonl" 2>/dev/null || true; }

mkdir -p "$tmp/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened"\n' "$tmp" > "$tmp/bin/xdg-open"
chmod +x "$tmp/bin/xdg-open"

start_own_xvfb

# The window is 384 x 512: the design grid at half size. The title's store button, and the
# question's answers and "Not now" (the box at the middle, scaled by the grid's mean factor).
store=(360 27)
answer_x=(124 192 260) answer_y=276 not_now=(192 323)

start_game() {
  rm -f "$tmp/trace.jsonl" "$tmp/opened"
  PATH="$tmp/bin:$PATH" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ALSOFT_DRIVERS=null "$game" \
    --size 384x512 --assets "$assets" --data-dir "$tmp/data" --trace "$tmp/trace.jsonl" > "$tmp/game.log" 2>&1 &
  game_pid=$!
  find_window() { window=$(xdotool search --name '^Glimmerly$' 2>/dev/null | head -1); [ -n "$window" ]; }
  wait_for 200 find_window || fail "no window named Glimmerly"
  wait_for 200 in_trace '"class":"Splash"' || fail "the title did not start"
  sleep 2.5 # the store button drops in
}
# Opens the question from the title's store button; sets `right` to the index of the right answer.
ask() {
  local before
  before=$(count 'A grown-up was asked')
  xdotool mousemove --window "$window" "${store[@]}" click 1
  wait_for 50 eval '[ "$(count "A grown-up was asked")" -gt "$before" ]' || fail "the store button asked nothing"
  local line a b
  line=$(grep -o 'A grown-up was asked: What is [0-9]* + [0-9]*? ([0-9, ]*)' "$tmp/trace.jsonl" | tail -1)
  a=$(echo "$line" | sed -E 's/.*What is ([0-9]+) \+ ([0-9]+).*/\1/')
  b=$(echo "$line" | sed -E 's/.*What is ([0-9]+) \+ ([0-9]+).*/\2/')
  IFS=', ' read -r -a answers <<< "$(echo "$line" | sed -E 's/.*\((.*)\)/\1/')"
  right=-1
  for i in 0 1 2; do [ "${answers[$i]}" -eq $((a + b)) ] && right=$i; done
  [ $right -ge 0 ] || fail "no right answer among ${answers[*]} for $a + $b"
  wrong=$(((right + 1) % 3))
  sleep 0.3
}
# Presses Tab until the ring is on answer $1 (it starts on "Not now"), then Enter.
keys_to() {
  local tabs=$(($1 + 1))
  for ((t = 0; t < tabs; t++)); do xdotool key --window "$window" Tab; sleep 0.05; done
  xdotool key --window "$window" Return
}
opened_link() { [ -s "$tmp/opened" ] && grep -q '^https://' "$tmp/opened"; }

start_game
case="shown in the window"
import -window "$window" "$tmp/title.png" || fail "no window shot"
ask
import -window "$window" "$tmp/question.png" || fail "no window shot"
# The box is drawn at the middle (light, as the picture), the title around it dimmed.
box=$(convert "$tmp/question.png" -crop 200x40+92+170 +repage -colorspace Gray -format '%[fx:mean]' info:)
around=$(convert "$tmp/question.png" -crop 60x60+0+230 +repage -colorspace Gray -format '%[fx:mean]' info:)
title_around=$(convert "$tmp/title.png" -crop 60x60+0+230 +repage -colorspace Gray -format '%[fx:mean]' info:)
awk -v b="$box" 'BEGIN { exit !(b > 0.85) }' || fail "no light box in the middle of the window (mean $box)"
awk -v a="$around" -v t="$title_around" 'BEGIN { exit !(a < t - 0.15) }' || fail "the title is not dimmed under the question ($around, before $title_around)"

case="a wrong answer by the mouse"
xdotool mousemove --window "$window" "${answer_x[$wrong]}" $answer_y click 1
wait_for 50 in_trace 'The grown-up answer was wrong' || fail "the wrong answer was not refused"
sleep 0.5
[ -e "$tmp/opened" ] && fail "a wrong answer opened $(cat "$tmp/opened")"

case="the right answer by the mouse"
ask
xdotool mousemove --window "$window" "${answer_x[$right]}" $answer_y click 1
wait_for 50 opened_link || fail "the right answer did not open the store page"
rm -f "$tmp/opened"

case="a wrong answer by the keys"
ask
wrongs=$(count 'The grown-up answer was wrong')
keys_to $wrong
wait_for 50 eval '[ "$(count "The grown-up answer was wrong")" -gt "$wrongs" ]' || fail "the wrong answer was not refused"
sleep 0.5
[ -e "$tmp/opened" ] && fail "a wrong answer opened $(cat "$tmp/opened")"

case="the right answer by the keys"
ask
keys_to $right
wait_for 50 opened_link || fail "the right answer did not open the store page"

case="Escape closes it, and only it"
ask
clicks=$(count '"file":"click.mp3"')
xdotool key --window "$window" Escape
wait_for 50 in_trace 'The grown-up question was closed' || fail "Escape did not close the question"
sleep 0.7
[ "$(count '"file":"click.mp3"')" -eq "$clicks" ] || fail "Escape reached the title under the question (its exit question opened)"

case="Not now by the mouse"
ask
closed=$(count 'The grown-up question was closed')
xdotool mousemove --window "$window" "${not_now[@]}" click 1
wait_for 50 eval '[ "$(count "The grown-up question was closed")" -gt "$closed" ]' || fail "Not now did not close the question"

case="SIGTERM while it is open"
ask
started=$(date +%s%N)
kill -TERM "$game_pid"
for ((i = 0; i < 30; i++)); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 1.5 s of SIGTERM"
wait "$game_pid"
status=$?
game_pid=""
took=$((($(date +%s%N) - started) / 1000000))
[ $status -eq 0 ] || fail "the game ended with status $status"
[ $took -le 1000 ] || fail "the game took $took ms to end"
echo "PASS: the question drawn (box $box, around $around against $title_around), answered by mouse and keys; SIGTERM ended it in $took ms"
