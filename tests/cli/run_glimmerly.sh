#!/usr/bin/env bash
# Command-line checks of the glimmerly executable: run CASE with the executable's path.
set -u
case_name=$1 exe=$2 fixtures=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
case "$case_name" in
unreadable-line)
  "$exe" --headless --demo --script "$fixtures/play_scripts/unreadable_line.play" --out "$out" \
    --data-dir "$out/data" >"$out/stdout" 2>"$out/stderr"
  status=$?
  cat "$out/stderr"
  [ $status -ne 0 ] || { echo "expected a non-zero exit"; exit 1; }
  grep -q "line 3: unknown command 'tapp'" "$out/stderr" || { echo "expected the line number and the fault"; exit 1; }
  [ ! -e "$out/never.png" ] || { echo "nothing may run after a bad script"; exit 1; }
  ;;
demo-tap)
  # The demo has no design grid: its taps are pixels of the size asked for.
  "$exe" --headless --demo --size 768x1024 --script "$fixtures/play_scripts/demo_button_tap.play" --out "$out" \
    --data-dir "$out/data" --trace "$out/trace.jsonl" || { echo "the run failed"; exit 1; }
  # The star moved: the two shots differ in many pixels.
  diff=$(compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1)
  echo "pixels that changed: $diff"
  [ "${diff%%.*}" -gt 1000 ] || { echo "the tap changed nothing on screen"; exit 1; }
  grep -q '"event":"scene"' "$out/trace.jsonl" || { echo "the trace has no scene event"; exit 1; }
  grep -q '"type": "Menu"' "$out/after.json" || { echo "the dump has no menu"; exit 1; }
  ;;
*)
  echo "unknown case $case_name"
  exit 2
  ;;
esac
echo ok
