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

# Waits (up to 30 s: sanitized builds on a busy machine start slowly) until the game has shown
# its first frame, as its log says; fails when it exits first.
wait_for_first_frame() {
  local log="$1"
  for _ in $(seq 300); do
    grep -q "first frame shown" "$log" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || { echo "FAIL: the game exited early"; cat "$log"; exit 1; }
    sleep 0.1
  done
  echo "FAIL: no first frame within 30 s"; exit 1
}
