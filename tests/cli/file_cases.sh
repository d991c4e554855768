#!/usr/bin/env bash
# What the game does with files that are not what they should be, through the real executable
# with a home folder of its own: every read case (a folder, a pipe, a device, a link to each, too
# large, unreadable) ends in one line naming the file and the reason while the game plays on, and
# every write case (a link planted at the target or at a temporary name, the target a folder or a
# pipe, two instances at once, an output on another name of an input) is refused or done safely.
#
#   file_cases.sh GLIMMERLY ASSET_DIR FIXTURES_DIR [CASE...]
set -u
exe=$1 assets=$2 fixtures=$3
shift 3
out=$(mktemp -d)
trap 'chmod -R u+rwX "$out" 2>/dev/null; rm -rf "$out"' EXIT
export HOME="$out/home" XDG_DATA_HOME= XDG_CONFIG_HOME=
mkdir -p "$HOME"
failed=0
fail() { echo "FAIL $name: $*"; [ -f "$out/stderr" ] && sed 's/^/    /' "$out/stderr" | tail -5; failed=1; }

# Runs the game headless, bounded in time: a hang shows as status 124.
run() { timeout 60 "$exe" --headless --size 96x128 "$@" >"$out/stdout" 2>"$out/stderr"; }

# Without the capabilities that let root pass file permissions, so that "unreadable" is.
unprivileged() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search "$@"
  else "$@"; fi
}

printf 'wait 2.5\ntap 261 125\nwait 0.6\nshot s.png\n' >"$out/title.play"
printf 'wait 0.3\nshot s.png\n' >"$out/short.play"

# Puts the kind of thing a case names at `path`.
plant() {
  local kind=$1 path=$2
  rm -rf "$path"
  case "$kind" in
  folder) mkdir -p "$path" ;;
  pipe) mkfifo "$path" ;;
  device) if [ "$(id -u)" -eq 0 ]; then mknod "$path" c 1 5; else ln -s /dev/zero "$path"; fi ;;
  link-folder) mkdir -p "$out/elsewhere"; ln -s "$out/elsewhere" "$path" ;;
  link-pipe) rm -f "$out/fifo"; mkfifo "$out/fifo"; ln -s "$out/fifo" "$path" ;;
  link-device) ln -s /dev/zero "$path" ;;
  large) truncate -s 100M "$path" ;;
  unreadable) echo '{}' >"$path"; chmod 000 "$path" ;;
  esac
}

reason_for() {
  case "$1" in
  large) echo "too large" ;;
  unreadable) echo "permission denied" ;;
  *) echo "not a file" ;;
  esac
}

kinds=(folder pipe device link-folder link-pipe link-device large unreadable)
want() { [ $# -eq 0 ] && return 0; local c; for c in "${cases[@]}"; do [[ "$name" == $c* ]] && return 0; done; return 1; }
cases=("$@")

# Reading: a picture and a particle file of the title, the settings, the play script.
for what in picture particles settings; do
  for kind in "${kinds[@]}"; do
    name="read-$what-$kind"
    want "${cases[@]}" || continue
    rm -rf "$out/a" "$out/d" "$out/o"
    # Links to the assets are read like the files; the case replaces one of them.
    cp -rs "$(cd "$assets" && pwd)" "$out/a"
    mkdir -p "$out/d"
    case "$what" in
    picture) file="$out/a/welcome_bg.png" shown="welcome_bg.png" ;;
    particles) file="$out/a/fW_Yellow.plist" shown="fW_Yellow.plist" ;;
    settings) file="$out/d/settings.json" shown="$out/d/settings.json" ;;
    esac
    plant "$kind" "$file"
    script="$out/short.play"
    [ "$what" = particles ] && script="$out/title.play"
    unprivileged timeout -s KILL 60 "$exe" --headless --size 96x128 --assets "$out/a" --data-dir "$out/d" \
      --out "$out/o" --script "$script" >"$out/stdout" 2>"$out/stderr"
    status=$?
    [ $status -eq 0 ] || { fail "status $status (137: it hung)"; continue; }
    reason=$(reason_for "$kind")
    grep -qF -- "'$shown': $reason" "$out/stderr" || { fail "no line naming '$shown' with '$reason'"; continue; }
    [ -f "$out/o/s.png" ] || { fail "the game did not play on"; continue; }
    echo "ok $name"
  done
done

for kind in "${kinds[@]}"; do
  name="read-script-$kind"
  want "${cases[@]}" || continue
  plant "$kind" "$out/script.play"
  [ "$kind" = large ] || [ "$kind" = unreadable ] || continue
  unprivileged timeout 60 "$exe" --headless --size 96x128 --data-dir "$out/d" --out "$out/o" --script "$out/script.play" \
    >"$out/stdout" 2>"$out/stderr"
  status=$?
  [ $status -eq 2 ] || { fail "status $status"; continue; }
  grep -qF "Failed to read play script '$out/script.play': $(reason_for "$kind")" "$out/stderr" || { fail "no reason"; continue; }
  echo "ok $name"
done
for kind in folder pipe link-pipe link-device; do
  name="read-script-$kind"
  want "${cases[@]}" || continue
  plant "$kind" "$out/script.play"
  run --data-dir "$out/d" --out "$out/o" --script "$out/script.play"
  status=$?
  [ $status -eq 2 ] || { fail "status $status"; continue; }
  grep -qF -- "--script '$out/script.play' is not a file" "$out/stderr" || { fail "no reason"; continue; }
  echo "ok $name"
done

# Scripts as editors leave them: a byte-order mark and CR LF lines read as the plain script; a
# script of comments only, and taps at infinite or NaN places, are refused naming the fault.
name="script-byte-order-mark"
if want "${cases[@]}"; then
  printf '\xEF\xBB\xBFwait 0.1\r\nshot s.png\r\n' >"$out/bom.play"
  run --demo --data-dir "$out/d" --out "$out/ob" --script "$out/bom.play"
  status=$?
  if [ $status -ne 0 ]; then fail "status $status"
  elif [ ! -f "$out/ob/s.png" ]; then fail "no shot"
  else echo "ok $name"; fi
fi
name="script-comments-only"
if want "${cases[@]}"; then
  printf '# nothing\n\n   # at all\n' >"$out/comments.play"
  run --demo --data-dir "$out/d" --out "$out/oc" --script "$out/comments.play"
  status=$?
  if [ $status -ne 2 ]; then fail "status $status"
  elif ! grep -q "holds no commands" "$out/stderr"; then fail "no reason"
  elif [ -e "$out/oc/glimmerly.png" ]; then fail "it played as no script"
  else echo "ok $name"; fi
fi
for place in "inf 3" "nan 1" "1 -inf" "1e999 2"; do
  name="script-tap-at-${place// /-}"
  want "${cases[@]}" || continue
  printf 'wait 0.1\ntap %s\n' "$place" >"$out/tap.play"
  run --demo --data-dir "$out/d" --out "$out/ot" --script "$out/tap.play"
  status=$?
  if [ $status -ne 2 ]; then fail "status $status"
  elif ! grep -q "line 2: tap takes two numbers" "$out/stderr"; then fail "no reason"
  else echo "ok $name"; fi
done

# Settings with one value that cannot be read beside the child's choice of no sound: a key nested
# 5,000 deep, a lone surrogate in a string. Only that key is lost: the title starts silent.
deep=$(printf '%*s' 5000 '' | tr ' ' '['; printf '%*s' 5000 '' | tr ' ' ']')
for fault in deep-key lone-surrogate; do
  name="read-settings-$fault"
  want "${cases[@]}" || continue
  rm -rf "$out/d" "$out/o"; mkdir -p "$out/d"
  case "$fault" in
  deep-key) printf '{"deep": %s, "isFirstTime": true, "isSound": false}\n' "$deep" >"$out/d/settings.json" ;;
  lone-surrogate) printf '{"name": "Mia\\ud800", "isFirstTime": true, "isSound": false}\n' >"$out/d/settings.json" ;;
  esac
  run --data-dir "$out/d" --out "$out/o" --script "$out/short.play" --trace "$out/o/trace.jsonl"
  status=$?
  if [ $status -ne 0 ]; then fail "status $status"
  elif ! grep -qF "cannot be read; the other settings are used" "$out/stderr"; then fail "no line naming the key"
  elif ! grep -q '"event":"music","op":"pause"' "$out/o/trace.jsonl"; then fail "the sound choice was lost: $(grep music "$out/o/trace.jsonl")"
  else echo "ok $name"; fi
done

# Writing.
echo victim >"$out/victim"
check_victim() { [ "$(cat "$out/victim")" = victim ] || { fail "the file a link named was written"; echo victim >"$out/victim"; return 1; }; }
printf 'wait 0.1\nshot s.png\ndump s.json\n' >"$out/shots.play"

for target in s.png s.json; do
  name="write-link-at-$target"
  want "${cases[@]}" || continue
  rm -rf "$out/o"; mkdir -p "$out/o"
  ln -s "$out/victim" "$out/o/$target"
  run --demo --data-dir "$out/d" --out "$out/o" --script "$out/shots.play"
  status=$?
  check_victim || continue
  [ $status -ne 0 ] || { fail "a link at the output was taken"; continue; }
  grep -q "link" "$out/stderr" || { fail "no reason"; continue; }
  echo "ok $name"
done

for kind in folder pipe; do
  name="write-$kind-at-shot"
  want "${cases[@]}" || continue
  rm -rf "$out/o"; mkdir -p "$out/o"
  plant "$kind" "$out/o/s.png"
  run --demo --data-dir "$out/d" --out "$out/o" --script "$out/shots.play"
  status=$?
  [ $status -eq 1 ] || { fail "status $status (124: it hung)"; continue; }
  grep -q "line 2: cannot write '$out/o/s.png'" "$out/stderr" || { fail "no reason"; continue; }
  echo "ok $name"
done

name="write-pipe-at-trace"
if want "${cases[@]}"; then
  plant pipe "$out/trace.jsonl"
  run --demo --data-dir "$out/d" --out "$out/o" --script "$out/shots.play" --trace "$out/trace.jsonl"
  status=$?
  if [ $status -ne 2 ]; then fail "status $status (124: it hung)"
  elif ! grep -qF -- "--trace '$out/trace.jsonl' is not a regular file" "$out/stderr"; then fail "no reason"
  else echo "ok $name"; fi
  rm -f "$out/trace.jsonl"
fi

name="write-link-at-trace"
if want "${cases[@]}"; then
  ln -sf "$out/victim" "$out/trace.jsonl"
  run --demo --data-dir "$out/d" --out "$out/o" --script "$out/shots.play" --trace "$out/trace.jsonl"
  status=$?
  if check_victim; then
    if [ $status -ne 2 ]; then fail "status $status"; else echo "ok $name"; fi
  fi
  rm -f "$out/trace.jsonl"
fi

# Links planted at every name a temporary of the settings could have had: none is followed.
name="write-link-at-settings-temporary"
if want "${cases[@]}"; then
  rm -rf "$out/d" "$out/o"; mkdir -p "$out/d"
  ln -s "$out/victim" "$out/d/settings.json.tmp"
  ln -s "$out/victim" "$out/d/.settings.json.tmp"
  run --data-dir "$out/d" --out "$out/o" --script "$out/shots.play"
  status=$?
  if check_victim; then
    if [ $status -ne 0 ]; then fail "status $status"
    elif ! [ -f "$out/d/settings.json" ] || [ -L "$out/d/settings.json" ]; then fail "no settings file"
    elif ! grep -q isFirstTime "$out/d/settings.json"; then fail "the settings are not whole"
    else echo "ok $name"; fi
  fi
fi

name="write-settings-folder"
if want "${cases[@]}"; then
  rm -rf "$out/d" "$out/o"; mkdir -p "$out/d/settings.json"
  run --data-dir "$out/d" --out "$out/o" --script "$out/shots.play"
  status=$?
  if [ $status -ne 0 ]; then fail "status $status"
  elif ! grep -qF "Failed to write settings '$out/d/settings.json': it is a folder" "$out/stderr"; then fail "no reason"
  else echo "ok $name"; fi
fi

# Two games at once on one data folder, each turning the sound on and off: every write lands.
name="write-two-instances"
if want "${cases[@]}"; then
  rm -rf "$out/d"; mkdir -p "$out/d"
  { echo "wait 2.5"; for i in $(seq 40); do echo "tap 625 626"; echo "wait 0.1"; done; } >"$out/toggle.play"
  timeout 120 "$exe" --headless --size 96x128 --data-dir "$out/d" --out "$out/o1" --script "$out/toggle.play" \
    >/dev/null 2>"$out/stderr1" &
  first=$!
  timeout 120 "$exe" --headless --size 96x128 --data-dir "$out/d" --out "$out/o2" --script "$out/toggle.play" \
    >/dev/null 2>"$out/stderr2"
  s2=$?
  wait $first; s1=$?
  cat "$out/stderr1" "$out/stderr2" >"$out/stderr"
  if [ $s1 -ne 0 ] || [ $s2 -ne 0 ]; then fail "status $s1 and $s2"
  elif grep -q "Failed to write settings" "$out/stderr"; then fail "a write was lost"
  elif ! python3 -c "import json,sys; json.load(open(sys.argv[1]))" "$out/d/settings.json"; then fail "the settings are not whole"
  elif ls -A "$out/d" | grep -q "part-"; then fail "temporaries left: $(ls -A "$out/d")"
  else echo "ok $name"; fi
fi

# Outputs on other names of inputs and of the game's own files.
name="write-trace-on-a-hard-link-of-the-script"
if want "${cases[@]}"; then
  cp "$out/shots.play" "$out/keep.play"
  ln -f "$out/keep.play" "$out/other-name.jsonl"
  run --demo --data-dir "$out/d" --out "$out/o" --script "$out/keep.play" --trace "$out/other-name.jsonl"
  status=$?
  if ! cmp -s "$out/keep.play" "$out/shots.play"; then fail "the play script was overwritten"
  elif [ $status -eq 0 ]; then fail "the trace was written"
  elif ! grep -q "the play script" "$out/stderr"; then fail "no reason"
  else echo "ok $name"; fi
  rm -f "$out/other-name.jsonl"
fi

name="write-trace-on-a-hard-link-of-the-settings"
if want "${cases[@]}"; then
  rm -rf "$out/d"; mkdir -p "$out/d"
  printf '{"isSound": true, "isFirstTime": true}\n' >"$out/d/settings.json"
  cp "$out/d/settings.json" "$out/settings.copy"
  ln -f "$out/d/settings.json" "$out/settings-name.jsonl"
  run --demo --data-dir "$out/d" --out "$out/o" --script "$out/shots.play" --trace "$out/settings-name.jsonl"
  status=$?
  if ! cmp -s "$out/d/settings.json" "$out/settings.copy"; then fail "the settings were overwritten"
  elif [ $status -eq 0 ]; then fail "the trace was written"
  else echo "ok $name"; fi
  rm -f "$out/settings-name.jsonl"
fi

name="write-trace-on-the-settings-by-name"
if want "${cases[@]}"; then
  run --demo --data-dir "$out/d" --out "$out/o" --script "$out/shots.play" --trace "$out/d/settings.json"
  status=$?
  if ! cmp -s "$out/d/settings.json" "$out/settings.copy"; then fail "the settings were overwritten"
  elif [ $status -ne 2 ]; then fail "status $status"
  else echo "ok $name"; fi
fi

# Every output on another name of an asset, one the game has read by then (the title's background)
# and one it has not (a dress-up bag): refused, the asset byte-identical, the run failing.
for output in trace shot dump; do
  for asset in welcome_bg.png bag_14.png; do
    name="write-$output-on-a-hard-link-of-$asset"
    want "${cases[@]}" || continue
    [ -d "$out/copy" ] || cp -r "$assets" "$out/copy"
    rm -rf "$out/o" "$out/link"; mkdir -p "$out/o"
    cp "$out/copy/$asset" "$out/asset.copy"
    extra=()
    case "$output" in
    trace) ln -f "$out/copy/$asset" "$out/link"; extra=(--trace "$out/link") ;;
    shot) ln -f "$out/copy/$asset" "$out/o/s.png" ;;
    dump) ln -f "$out/copy/$asset" "$out/o/s.json" ;;
    esac
    run --assets "$out/copy" --data-dir "$out/d" --out "$out/o" --script "$out/shots.play" "${extra[@]}"
    status=$?
    if ! cmp -s "$out/copy/$asset" "$out/asset.copy"; then fail "the asset was overwritten"
    elif [ $status -ne 1 ]; then fail "status $status"
    elif ! grep -qF "an asset ('$out/copy/$asset')" "$out/stderr"; then fail "no reason"
    else echo "ok $name"; fi
  done
done

# Pictures whose size only the decoder's own header reader finds: 8192 x 8192 after a byte a JPEG
# decoder skips, and after a chunk a PNG decoder reads before the header (its pixels there to
# decode). Refused before decoding: the game plays on with one line, its peak memory near that of
# a plain start.
peak_kb() { /usr/bin/time -f %M -o "$out/peak" timeout 60 "$exe" "$@" >"$out/stdout" 2>"$out/stderr"; }
# The asset links, the generated PNG and the peak memory of a plain start, made for the first case.
picture_cases_setup() {
  rm -rf "$out/sa"; cp -rs "$(cd "$assets" && pwd)" "$out/sa"
  rm -f "$out/sa/welcome_bg.png"; cp "$assets/welcome_bg.png" "$out/sa/welcome_bg.png"
  peak_kb --headless --size 96x128 --assets "$out/sa" --data-dir "$out/d" --out "$out/o" --script "$out/short.play"
  plain=$(cat "$out/peak")
  python3 - "$out/early_chunk.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
side = 8192
packer = zlib.compressobj(6, zlib.DEFLATED, -15)
row = b"\0" + b"\x80" * (side * 4)
idat = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"CgBI", b"\x50\x00\x20\x06"))
    f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) + chunk(b"IDAT", idat) + chunk(b"IEND", b""))
PY
}
for picture in "$fixtures/8192_square_after_a_stray_byte.jpg" "$out/early_chunk.png"; do
  name="read-picture-$(basename "$picture")"
  want "${cases[@]}" || continue
  [ -n "${plain:-}" ] || picture_cases_setup
  rm -f "$out/sa/welcome_bg.png"; cp "$picture" "$out/sa/welcome_bg.png"
  peak_kb --headless --size 96x128 --assets "$out/sa" --data-dir "$out/d" --out "$out/o" --script "$out/short.play"
  status=$?
  peak=$(cat "$out/peak")
  if [ $status -ne 0 ]; then fail "status $status"
  elif ! grep -qF "'welcome_bg.png': the picture is too large (8192 x 8192 pixels)" "$out/stderr"; then fail "no reason"
  elif [ $((peak * 4)) -gt $((plain * 5)) ]; then fail "peak memory $peak KB against $plain KB for a plain start"
  else echo "ok $name ($peak KB against $plain KB)"; fi
done

[ $failed -eq 0 ] && echo "every file case holds" || exit 1
