#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when a display is there,
# otherwise headless through the tour play script, saying where its screenshots are. With --web,
# serves the web build on localhost instead and prints its address.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  # The web build, served on localhost (port 8080 unless one follows --web): open the address it prints.
  cmake --preset release
  cmake --build --preset release -j "$(nproc)" --target glimmerly_assets
  cmake --preset web
  cmake --build --preset web -j "$(nproc)"
  exec node "$here/hosts/web/serve.js" "$here/build/web/hosts/web/site" "${2:-8080}"
fi
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target glimmerly
game="$here/build/release/hosts/desktop/glimmerly"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$game" --help | grep -q -- '--fullscreen' && [ "${GLIMMERLY_HEADLESS:-0}" != 1 ]; then
  echo "Playing in a window (GLIMMERLY_HEADLESS=1 plays headless instead)."
  exec "$game" "$@"
fi
out="$here/out/tour"
echo "No display: playing headless through scripts/tour.play."
"$game" --headless --script "$here/scripts/tour.play" --out "$out" --data-dir "$here/out/data" \
  --trace "$out/trace.jsonl" "$@"
echo "Screenshots and dumps are in $out"
