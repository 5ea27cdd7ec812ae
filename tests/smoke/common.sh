# Shared by the window smoke tests: a scratch folder cleaned up on exit, and a virtual X server.
# After `start_xvfb`, DISPLAY points at it; set `game` to the game's pid so cleanup ends it.
work="$(mktemp -d)"
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed"; exit 1; }
  Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  export SDL_AUDIODRIVER=dummy
}
