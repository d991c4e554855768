#!/usr/bin/env bash
# Kills the game (SIGKILL) at a random moment of a play that writes the settings (the sound
# switched off and on), the pass in progress and the photo, RUNS times, each followed by a launch
# on the same data folder. After each: the settings and the pass read back whole, any photo under
# its final name and every album photo decode, and no temporary of a dead writer is left once the
# later launch has run.
#
#   kill_runs.sh GLIMMERLY ASSET_DIR RUNS [SEED] [JOBS]
set -uo pipefail
exe=$1 assets=$2 runs=$3 seed=${4:-1} jobs=${5:-1}
command -v identify >/dev/null || { echo "SKIP: identify (imagemagick) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/play.play" <<'PLAY'
wait 2.5
tap 625 626
wait 0.1
tap 625 626
tap 261 125
wait 2.2
tap 225 400
wait 1.8
tap 720 910
wait 1.2
tap 720 910
wait 1.2
tap 720 910
wait 1.2
tap 700 890
wait 0.3
tap 625 626
wait 0.1
tap 700 890
wait 0.5
PLAY
printf 'wait 0.1\n' >"$work/later.play"

# One run: the game killed after a random time, then a launch; prints "ok" or what is wrong.
one() {
  local i=$1 d=$work/run$1 delay
  mkdir -p "$d"
  delay=$(awk -v s="$seed" -v i="$i" 'BEGIN { srand(s * 100003 + i); printf "%.3f", 0.05 + rand() * 2.5 }')
  # Each run's data folder starts from settings already written, so that a kill can meet a rewrite.
  local data=$d/data
  mkdir -p "$data"
  printf '{"isFirstTime": true, "isSound": true}\n' >"$data/settings.json"
  "$exe" --headless --size 120x160 --assets "$assets" --data-dir "$data" --out "$d/out" \
    --script "$work/play.play" >/dev/null 2>&1 &
  local game=$!
  sleep "$delay"
  kill -KILL $game 2>/dev/null
  wait $game 2>/dev/null
  "$exe" --headless --size 120x160 --assets "$assets" --data-dir "$data" --out "$d/out2" \
    --script "$work/later.play" >"$d/later.out" 2>"$d/later.err" || { echo "run $i: the later launch failed"; return; }
  if grep -q "Failed to read settings" "$d/later.err"; then echo "run $i: the settings did not read back whole"; return; fi
  if [ -e "$data/settings.json" ] && ! python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$data/settings.json" 2>/dev/null; then
    echo "run $i: the settings are not whole"; return
  fi
  if grep -q "Failed to read pass" "$d/later.err" || [ -e "$data/pass.json.damaged" ]; then
    echo "run $i: the pass did not read back whole"; return
  fi
  if [ -e "$data/RenderedImage.jpg" ] && ! identify -regard-warnings "$data/RenderedImage.jpg" >/dev/null 2>&1; then
    echo "run $i: a photo that does not decode under its final name"; return
  fi
  for photo in "$data"/album/photo-*.jpg; do
    if [ -e "$photo" ] && ! identify -regard-warnings "$photo" >/dev/null 2>&1; then
      echo "run $i: an album photo that does not decode: $(basename "$photo")"; return
    fi
  done
  if find "$data" -name '.*.part-*' | grep -q .; then echo "run $i: temporaries left: $(ls -A "$data")"; return; fi
  echo "ok $delay"
}
export -f one
export exe assets work seed
seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one {}' >"$work/results"
bad=$(grep -v '^ok' "$work/results" | wc -l)
photos=$(ls "$work"/run*/data/RenderedImage.jpg 2>/dev/null | wc -l)
grep -v '^ok' "$work/results" | head -5
echo "kills: $runs runs killed at random (seed $seed), $bad with a fault; settings always whole, photos decode, temporaries cleaned ($photos of them left a photo)"
[ "$bad" -eq 0 ]
