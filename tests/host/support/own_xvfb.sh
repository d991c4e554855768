# Sourced by the window tests: an X server of the test's own, and the clean-up at exit of it and
# of the game. Needs $tmp (the test's folder, removed at exit) and a `fail` function; sets
# xvfb_pid, game_pid (the test sets it when it starts the game) and DISPLAY.
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# An X server on a display number no one uses: Xvfb picks it and writes it to fd 3. With
# GLIMMERLY_XVFB_FONTS set to a folder of X core fonts (support/x_core_fonts.sh makes one), the
# server has them, as a desktop with xfonts-base installed has.
start_own_xvfb() {
  local fonts=()
  [ -n "${GLIMMERLY_XVFB_FONTS:-}" ] && fonts=(-fp "$GLIMMERLY_XVFB_FONTS,built-ins")
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "${fonts[@]}" 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  local i
  for ((i = 0; i < 100; i++)); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  [ -s "$tmp/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$tmp/display")"
}
