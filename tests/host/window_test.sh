#!/usr/bin/env bash
# The real window under an Xvfb of its own: it opens, shows the title screen (compared with the
# headless picture of the same moment), takes a synthetic click, goes to the background and back
# when unmapped and mapped, and ends with status 0 when closed.
# usage: window_test.sh GLIMMERLY ASSET_DIR
set -uo pipefail
game=$1
assets=${2:-}
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d /tmp/glimmerly-window-XXXXXX)
source "$(dirname "$0")/support/own_xvfb.sh"
fail() { echo "FAIL: $*"; echo "--- game output"; cat "$tmp/game.log" 2>/dev/null; echo "--- trace"; cat "$tmp/trace.jsonl" 2>/dev/null; exit 1; }

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1; shift
  for ((i = 0; i < tries; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
in_trace() { grep -q -- "$1" "$tmp/trace.jsonl" 2>/dev/null; }

# The game with its assets; the engine's demo when the assets are not built.
if [ -n "$assets" ] && [ -f "$assets/play.png" ]; then
  mode=(--assets "$assets")
  started='"class":"Splash"'
  click=(130 449)            # the title's play button: design point (261, 125) at half size
  reached='"file":"click.mp3"'
  after='"op":"replace","class":"LevelSelect"'
else
  mode=(--demo)
  started='"class":"DemoLayer"'
  click=(192 409)            # the demo's button
  reached='The star jumps'
  after='The star jumps'
fi
size=384x512
settle=2.5

# Without a display the window build says so and ends at once, with a non-zero status.
nodisplay_start=$(date +%s)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout 20 "$game" --demo --data-dir "$tmp/nodisplay" > "$tmp/nodisplay.log" 2>&1
nodisplay_status=$?
[ $nodisplay_status -ne 0 ] && [ $nodisplay_status -ne 124 ] || { cat "$tmp/nodisplay.log"; fail "without a display: status $nodisplay_status (124: it ran on unseen)"; }
grep -q "there is no display" "$tmp/nodisplay.log" || { cat "$tmp/nodisplay.log"; fail "without a display it did not say so"; }
[ $(( $(date +%s) - nodisplay_start )) -le 5 ] || fail "without a display it did not end at once"

# The headless picture of the same moment, for comparison.
printf 'wait %s\nshot title.png\n' "$settle" > "$tmp/title.play"
"$game" --headless --size $size "${mode[@]}" --script "$tmp/title.play" --out "$tmp/ref" --data-dir "$tmp/ref-data" \
  > "$tmp/ref.log" 2>&1 || { cat "$tmp/ref.log"; fail "the headless reference run failed"; }

start_own_xvfb

# SDL loads X11 and D-Bus helpers with dlopen and unloads them at exit, leaving allocations the
# leak checker can no longer name (so no suppression matches them). Leaks of our own code are
# checked by host_tests and the engine tests; the window run checks addresses and undefined
# behaviour only.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ALSOFT_DRIVERS=null "$game" --size $size "${mode[@]}" --data-dir "$tmp/data" --trace "$tmp/trace.jsonl" \
  > "$tmp/game.log" 2>&1 &
game_pid=$!
find_window() { window=$(xdotool search --name '^Glimmerly$' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_for 200 find_window || fail "no window named Glimmerly"
wait_for 200 in_trace "$started" || fail "the first scene did not start"
sleep "$settle"

import -window "$window" "$tmp/window.png" || fail "no screenshot of the window"
geometry=$(identify -format '%wx%h' "$tmp/window.png")
[ "$geometry" = "$size" ] || fail "the window is $geometry, not $size"
deviation=$(convert "$tmp/window.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v d="$deviation" 'BEGIN { exit !(d > 0.03) }' || fail "the window is blank (deviation $deviation)"
# Against the headless picture: the same scene, give or take the pulsing play button and sparkles.
rmse=$(compare -metric RMSE "$tmp/window.png" "$tmp/ref/title.png" null: 2>&1 | sed -E 's/.*\(([0-9.e-]+)\).*/\1/')
awk -v e="$rmse" 'BEGIN { exit !(e < 0.05) }' || fail "the window does not show the title screen (RMSE $rmse)"

# Resized from outside to a wider shape: the whole title is drawn again at the new size, fitted and
# unstretched (the same picture in the middle, black bars at the sides), and a click still lands.
xdotool windowsize --sync "$window" 640 512 2>/dev/null || xdotool windowsize "$window" 640 512
sleep 1
import -window "$window" "$tmp/wide.png" || fail "no screenshot of the resized window"
wide=$(identify -format '%wx%h' "$tmp/wide.png")
[ "$wide" = 640x512 ] || fail "the resized window is $wide, not 640x512"
convert "$tmp/wide.png" -crop 384x512+128+0 +repage "$tmp/wide-middle.png"
wide_rmse=$(compare -metric RMSE "$tmp/wide-middle.png" "$tmp/ref/title.png" null: 2>&1 | sed -E 's/.*\(([0-9.e-]+)\).*/\1/')
awk -v e="$wide_rmse" 'BEGIN { exit !(e < 0.06) }' || fail "the resized window does not show the title fitted in its middle (RMSE $wide_rmse)"
bars=$(convert "$tmp/wide.png" \( -clone 0 -crop 120x512+0+0 \) \( -clone 0 -crop 120x512+520+0 \) -delete 0 -append -format '%[fx:maxima]' info:)
awk -v m="$bars" 'BEGIN { exit !(m < 0.05) }' || fail "the bars beside the game are not black (brightest $bars)"
xdotool windowsize --sync "$window" 384 512 2>/dev/null || xdotool windowsize "$window" 384 512
sleep 0.5

# Hidden and shown again: the background hook stops the frames, the foreground hook starts them.
xdotool windowunmap "$window"
wait_for 100 in_trace '"op":"stopAnimation"' || fail "unmapping did not reach the background hook"
xdotool windowmap "$window"
wait_for 100 in_trace '"op":"startAnimation"' || fail "mapping did not reach the foreground hook"

xdotool mousemove --window "$window" "${click[@]}" click 1
wait_for 100 in_trace "$reached" || fail "the click did not reach the game"
wait_for 100 in_trace "$after" || fail "the click did not lead on"

kill -TERM "$game_pid"   # SDL turns it into a quit, as the window's close button does
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
audio_lines=$(grep -c 'audio device' "$tmp/game.log" || true)
[ "$audio_lines" -le 1 ] || fail "$audio_lines audio log lines, not at most one"
# Ending the scene runner (here after half a second of play) closes the window with status 0. Its
# start clears the hidden temporary a save killed in the middle left in the pictures folder, and
# no other file there.
mkdir -p "$tmp/pictures/Glimmerly"
sh -c 'exit 0' & dead=$!
wait $dead
killed=".Glimmerly-2027-01-04-101500.jpg.part-$dead-0-0badf00d"
foreign=".holiday.jpg.part-$dead-0-0badf00d"
echo part > "$tmp/pictures/Glimmerly/$killed"
echo part > "$tmp/pictures/Glimmerly/$foreign"
XDG_PICTURES_DIR="$tmp/pictures" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ALSOFT_DRIVERS=null "$game" \
  --demo --size 200x300 --quit-after 0.5 --data-dir "$tmp/data-end" --trace "$tmp/end.jsonl" > "$tmp/end.log" 2>&1 \
  || fail "ending the runner did not exit with 0"
grep -q '"op":"end"' "$tmp/end.jsonl" || fail "the runner did not end"
[ ! -e "$tmp/pictures/Glimmerly/$killed" ] || fail "the killed save's temporary was left in the pictures folder"
[ -e "$tmp/pictures/Glimmerly/$foreign" ] || fail "another program's file in the pictures folder was removed"

echo "PASS: window $geometry, deviation $deviation, RMSE to headless $rmse; resized to $wide, RMSE $wide_rmse"
