#!/usr/bin/env bash
# The long reliability runs, beyond the test command: the monkey for 1,000,000 events over ten
# seeds, 200 soak passes from the title to the last screen and home, ten minutes idle on the
# title, 200 passes of the whole tour with the executable's resident memory read from outside, the
# monkey on the real window (X events) and in the browser (Playwright), and 1,000 runs killed at
# random moments, in the release build. Prints the figures; exits non-zero when a run fails or
# memory does not level off.
#   scripts/reliability.sh [JOBS] [RUN...]   (JOBS monkey runs at once, default 3; RUN names the
#   runs to make, of monkey fencerace soak idle outside xmonkey webmonkey kills; default all of them)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
jobs=${1:-3}
shift $(($# > 0 ? 1 : 0))
runs=" ${*:-monkey fencerace soak idle outside xmonkey webmonkey kills} "
wanted() { [[ $runs == *" $1 "* ]]; }
export EGL_PLATFORM=surfaceless MESA_SHADER_CACHE_DISABLE=true
# One rasteriser thread per run: the runs themselves fill the cores.
export LP_NUM_THREADS=1
cmake --preset release >/dev/null
cmake --build --preset release -j 4 --target glimmerly glimmerly_soak >/dev/null || exit 1
exe=build/release/hosts/desktop/glimmerly
soak=build/release/tests/reliability/glimmerly_soak
assets=build/release/assets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

if wanted monkey; then
  echo "== monkey: 10 seeds x 100,000 events"
  monkey_seed() {
    local seed=$1 d=$work/seed$1 start
    mkdir -p "$d"
    start=$(date +%s)
    "$exe" --monkey "$seed" --events 100000 --size 120x160 --out "$d/out" --data-dir "$d/data" >"$d/stdout" 2>"$d/stderr"
    echo "rc=$? seconds=$(($(date +%s) - start))" >"$d/result"
  }
  export -f monkey_seed
  export exe work
  seq 1 10 | xargs -P "$jobs" -I{} bash -c 'monkey_seed {}'
  for seed in $(seq 1 10); do
    d=$work/seed$seed
    echo "seed $seed: $(cat "$d/result"), $(head -1 "$d/stdout" | sed 's/^monkey: seed [0-9]*, //')"
    grep -q '^rc=0 ' "$d/result" || { status=1; tail -50 "$d/stderr"; }
  done
  echo "screens (game seconds over all seeds):"
  cat "$work"/seed*/stdout | awk '/^  /{t[$1]+=$2} END{for(s in t) printf "  %-24s %10.1f s\n", s, t[s]}' | sort
fi

if wanted fencerace; then
  echo "== the rasteriser's fence race made to happen: 3 seeds x 5,000 events, broadcasts slowed"
  bash tests/reliability/fence_race.sh "$exe" 3 5000 >"$work/fencerace" 2>&1 || { status=1; cat "$work/fencerace"; }
  grep "^fence race:" "$work/fencerace"
fi

if wanted soak; then
  echo "== soak: 200 passes"
  "$soak" --assets "$assets" --tour tests/reliability/soak_tour.play --passes 200 --strict >"$work/soak" 2>"$work/soak.err" ||
    { status=1; grep -v '^\[' "$work/soak.err" | tail -5; }
  awk 'NR==1 || NR%50==0' "$work/soak"
  tail -1 "$work/soak"
fi

if wanted idle; then
  echo "== idle title: 10 minutes"
  "$soak" --assets "$assets" --idle 600 --strict >"$work/idle" 2>"$work/idle.err" ||
    { status=1; grep -v '^\[' "$work/idle.err" | tail -5; }
  awk 'NR==1 || NR%20==0' "$work/idle"
  tail -1 "$work/idle"
fi

if wanted outside; then
  echo "== memory from outside: 200 passes of the whole tour (scripts/tour.play) on the executable"
  bash tests/reliability/outside_memory.sh "$exe" "$assets" scripts/tour.play 200 >"$work/outside" 2>&1 || status=1
  awk '/^pass/ { n = $2 + 0; if (n == 1 || n == 10 || n % 50 == 0) print }' "$work/outside"
  tail -2 "$work/outside"
fi

if wanted xmonkey; then
  echo "== monkey on the window: X events under Xvfb, 3 seeds x 2,000 events"
  for seed in 1 2 3; do
    env -u EGL_PLATFORM -u LP_NUM_THREADS bash tests/host/x_monkey.sh "$exe" "$assets" "$seed" 2000 >"$work/xmonkey$seed" 2>&1 ||
      { status=1; tail -25 "$work/xmonkey$seed"; }
    tail -1 "$work/xmonkey$seed"
  done
fi

if wanted webmonkey; then
  echo "== monkey in the browser: Playwright, 3 seeds x 2,000 events"
  if [ -f build/web/hosts/web/site/sw.js ] && [ -d tests/web/node_modules ]; then
    for seed in 1 2 3; do
      (cd tests/web && GLIMMERLY_MONKEY_SEED=$seed GLIMMERLY_MONKEY_EVENTS=2000 node --test monkey.test.js) \
        >"$work/wmonkey$seed" 2>&1 || { status=1; tail -20 "$work/wmonkey$seed"; }
      grep -h "browser monkey:" "$work/wmonkey$seed" | tail -1
    done
  else
    echo "the web build or its test packages are missing: run scripts/test.sh first"; status=1
  fi
fi

if wanted kills; then
  echo "== kills: 1,000 runs killed (SIGKILL) at random moments, each followed by a launch"
  bash tests/reliability/kill_runs.sh "$exe" "$assets" 1000 1 "$jobs" >"$work/kills" 2>&1 || status=1
  tail -6 "$work/kills"
fi

[ $status -eq 0 ] && echo "all long runs passed" || echo "a long run FAILED"
exit $status
