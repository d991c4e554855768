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
paths)
  # With a home folder of its own: every bad path or number stops with exit 2 and a message naming
  # its option, and no run leaves a file outside its output and data folders.
  assets=$4
  export HOME="$out/home" XDG_DATA_HOME=
  mkdir -p "$HOME" "$out/cwd" "$out/folder"
  touch "$out/file"
  printf 'wait 0.1\nshot one.png\n' >"$out/script.play"
  # The exit question, then its exit button.
  printf 'wait 3\nkey back\nwait 1\ntap 299 427\nwait 1\nshot never.png\ndump never.json\n' >"$out/ends.play"
  cd "$out/cwd"
  demo=(--headless --demo --size 64x64)
  # status|message|options (one word each, "" for an empty value)
  while IFS='|' read -r want message args; do
    [ -n "$want" ] || continue
    eval "set -- $args"
    "$exe" "$@" >"$out/stdout" 2>"$out/stderr"
    status=$?
    [ $status -eq "$want" ] || { cat "$out/stderr"; echo "'$args': status $status, expected $want"; exit 1; }
    [ -z "$message" ] || grep -qF -- "$message" "$out/stderr" || { cat "$out/stderr"; echo "'$args': expected '$message'"; exit 1; }
    stray=$(cd "$out" && find . -type f ! -path './cwd/out/*' ! -path './home/.local/share/Glimmerly/*' \
      ! -path './o/*' ! -path './d/*' ! -name stdout ! -name stderr ! -name file ! -name '*.play')
    [ -z "$stray" ] || { echo "'$args' left files outside its folders: $stray"; exit 1; }
  done <<CASES
2|--out needs a value that is not empty|--headless --out ""
2|--data-dir needs a value that is not empty|--headless --data-dir ""
2|--trace needs a value that is not empty|--headless --trace ""
2|--script '$out/folder' is not a file|--headless --script "$out/folder"
2|--assets '$out/file' is not a folder|--headless --assets "$out/file"
2|--out '$out/file' is not a folder|--headless --out "$out/file"
2|--data-dir '$out/file' is not a folder|--headless --data-dir "$out/file"
2|--trace '$out/folder' is a folder|--headless --trace "$out/folder"
2|the trace would overwrite it|--headless --script "$out/script.play" --trace "$out/script.play"
2|is inside the asset folder|--headless --assets "$assets" --out "$assets/shots"
2|is inside the asset folder|--headless --assets "$assets" --data-dir "$assets"
2|is inside the asset folder|--headless --assets "$assets" --trace "$assets/trace.jsonl"
0||${demo[*]} --script "$out/script.play" --out "$out/o" --data-dir "$out/d" --trace "$out/o/trace.jsonl"
0||${demo[*]} --script "$out/script.play"
2|--trace '/dev/full' is not a regular file|${demo[*]} --script "$out/script.play" --out "$out/o" --data-dir "$out/d" --trace /dev/full
1|line 4: the game ended here with 3 commands left (from line 5)|--headless --assets "$assets" --script "$out/ends.play" --out "$out/o" --data-dir "$out/d"
2|--quit-after takes a number of seconds from 0 to 86400|--quit-after nan
2|--quit-after takes a number of seconds from 0 to 86400|--quit-after inf
2|--quit-after takes a number of seconds from 0 to 86400|--quit-after -inf
2|--quit-after takes a number of seconds from 0 to 86400|--quit-after -1
2|--quit-after takes a number of seconds from 0 to 86400|--quit-after 1e999
2|--quit-after takes a number of seconds from 0 to 86400|--quit-after 86401
2|--quit-after takes a number of seconds from 0 to 86400|--quit-after 5s
2|--seed takes a whole number|--seed nan
2|--seed takes a whole number|--seed -1
2|--seed takes a whole number|--seed 4294967296
2|--seed takes a whole number|--seed 1.5
2|--monkey takes a whole number|--monkey nan
2|--monkey takes a whole number|--monkey -1
2|--monkey takes a whole number|--monkey 4294967296
2|--monkey takes a whole number|--monkey 1.5
2|--events takes a whole number, 0 or more|--events inf
2|--events takes a whole number, 0 or more|--events -1
2|--events takes a whole number, 0 or more|--events 1e3
2|--events takes a whole number, 0 or more|--events 9223372036854775808
2|--size takes WxH|--size nanx64
2|--size takes WxH|--size 64xinf
2|--size takes WxH|--size 0x64
2|--size takes WxH|--size 64x16385
2|--size takes WxH|--size -64x64
CASES
  [ -f "$out/cwd/out/one.png" ] || { echo "the default output folder is out in the current folder"; exit 1; }
  ;;
*)
  echo "unknown case $case_name"
  exit 2
  ;;
esac
echo ok
