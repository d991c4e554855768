#!/usr/bin/env bash
# Reliability checks of the glimmerly executable through the real headless engine:
#   run_reliability.sh CASE EXE ASSET_DIR [ARGS...]
# monkey SEED EVENTS: the monkey runs to its end with no sanitizer report.
# fault-*: the monkey runs to its end with a fault in place, one log line per fault and no crash.
set -u
case_name=$1 exe=$2 assets=$3
shift 3
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
size=120x160

fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs the monkey: monkey SEED EVENTS [options...]; its output in $work/stdout and $work/stderr.
monkey() {
  local seed=$1 events=$2
  shift 2
  "$exe" --monkey "$seed" --events "$events" --size $size --out "$work/out" "$@" >"$work/stdout" 2>"$work/stderr"
  status=$?
  cat "$work/stdout"
  [ $status -eq 0 ] || { tail -60 "$work/stderr"; fail "the monkey ended with status $status"; }
  grep -q "^monkey: seed $seed, $events events" "$work/stdout" || fail "the monkey did not run its $events events"
  ! grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/stderr" || fail "a sanitizer reported"
}

# The distinct failure lines of the last run, each with its count.
failure_lines() { grep -o "Failed to .*" "$work/stderr" | sort | uniq -c | sort -rn; }

# A copy of the asset folder to damage.
copy_assets() {
  mkdir -p "$work/assets"
  cp -rL "$assets/." "$work/assets/"
}

case "$case_name" in
monkey)
  monkey "$1" "$2" --data-dir "$work/data"
  ;;
fault-assets-removed)
  # 10 % of the asset files, picked by a fixed seed.
  copy_assets
  find "$work/assets" -type f ! -name '.*' | sort | awk 'BEGIN { srand(14) } rand() < 0.1' >"$work/removed"
  xargs rm -f <"$work/removed"
  echo "removed $(wc -l <"$work/removed") of $(find "$work/assets" -type f | wc -l) files"
  monkey 5 2000 --assets "$work/assets" --data-dir "$work/data"
  failure_lines | head -20
  # Every failure names a removed file: nothing else broke.
  grep -o "Failed to .*" "$work/stderr" | grep -v -F -f <(xargs -n1 basename <"$work/removed") | head -5 >"$work/other"
  [ ! -s "$work/other" ] || { cat "$work/other"; fail "a failure names no removed file"; }
  ;;
fault-settings)
  # Damaged settings files: truncated, random bytes, wrong types, a folder in its place.
  for kind in truncated random wrong-types folder; do
    rm -rf "$work/data" && mkdir -p "$work/data"
    case $kind in
    truncated) printf '{"isSound": true, "isFirstTi' >"$work/data/settings.json" ;;
    random) head -c 300 /dev/urandom >"$work/data/settings.json" ;;
    wrong-types) printf '{"isSound": "yes", "isFirstTime": [1], "level": {"a": null}}' >"$work/data/settings.json" ;;
    folder) mkdir -p "$work/data/settings.json/inside" ;;
    esac
    cp -r "$work/data/settings.json" "$work/original" 2>/dev/null
    monkey 6 600 --data-dir "$work/data"
    failure_lines
    reads=$(grep -c "Failed to read settings" "$work/stderr")
    launches=$(sed -n 's/.*, \([0-9]*\) launches$/\1/p' "$work/stdout")
    case $kind in
    wrong-types) [ "$reads" -eq 0 ] || fail "$kind: values of the wrong type are not a damaged file" ;;
    *) [ "$reads" -ge 1 ] && [ "$reads" -le "$launches" ] || fail "$kind: $reads read failures over $launches launches" ;;
    esac
    if [ $kind = truncated ] || [ $kind = random ]; then
      cmp -s "$work/original" "$work/data/settings.json.damaged" || fail "$kind: the damaged file was not kept"
    fi
    rm -rf "$work/original"
  done
  ;;
fault-no-writable-folder)
  # The writable folder cannot be made: a file stands where its parent would be.
  touch "$work/file"
  monkey 7 800 --data-dir "$work/file/data"
  failure_lines
  [ "$(failure_lines | wc -l)" -ge 1 ] || fail "no line says the settings cannot be written"
  ;;
fault-particles-damaged)
  copy_assets
  n=0
  for f in "$work/assets"/*.plist; do
    case $((n % 3)) in
    0) head -c 100 "$f" >"$f.cut" && mv "$f.cut" "$f" ;;
    1) head -c 2000 /dev/urandom >"$f" ;;
    2) sed -i 's/<real>[^<]*</<real>1e999999</g; s/<integer>[^<]*</<integer>-99999999999</g' "$f" ;;
    esac
    n=$((n + 1))
  done
  monkey 8 2000 --assets "$work/assets" --data-dir "$work/data"
  failure_lines
  ;;
*)
  echo "unknown case $case_name"
  exit 2
  ;;
esac
echo ok
