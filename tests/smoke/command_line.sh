#!/usr/bin/env bash
# The command line's refusals as a player or a script sees them: bad arguments end with status
# 2 and a message naming the argument, a window without a display ends with status 1, and a
# second game on the same prefs file ends with status 1 while one on its own file runs; the
# default prefs place follows XDG_DATA_HOME and HOME, and never falls back to the current folder.
set -uo pipefail
bin="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
status=0
mkdir -p "$work/empty"

# expect_exit STATUS TEXT ARGS...: runs the game on no input and checks its status and stderr.
expect_exit() {
  local want="$1" text="$2"
  shift 2
  timeout 60 "$bin" "$@" </dev/null >"$work/out.txt" 2>"$work/err.txt"
  local rc=$?
  if [ "$rc" -ne "$want" ]; then
    echo "FAIL: '$*' exited $rc, not $want"; cat "$work/err.txt"; status=1
  elif ! grep -qF -- "$text" "$work/err.txt"; then
    echo "FAIL: '$*' did not say '$text'"; cat "$work/err.txt"; status=1
  fi
}

prefs="$work/prefs.json"
expect_exit 2 "--prefs needs a file name" --headless --prefs ""
expect_exit 2 "--now needs a real date" --headless --prefs "$prefs" --now 2026-02-30T12:00:00
expect_exit 2 "--now needs a real date" --headless --prefs "$prefs" --now 2026-03-01T12:00:60
expect_exit 2 "--now needs a real date" --headless --prefs "$prefs" --now 2026-03-01T12:00:00Z
expect_exit 2 "--seed needs a whole number" --headless --prefs "$prefs" --seed 18446744073709551616
expect_exit 2 "it is a folder" --headless --prefs "$prefs" --script "$work"
expect_exit 2 "there is no such folder" --headless --prefs "$prefs" --data "$work/missing"
expect_exit 2 "it holds no game data" --headless --prefs "$prefs" --data "$work/empty"
[ -e "$prefs" ] && { echo "FAIL: a refused run wrote prefs"; status=1; }

# Where the prefs go without --prefs: a relative XDG_DATA_HOME is ignored for HOME's folder, and
# with no usable HOME either nothing is written (least of all into the current folder).
mkdir -p "$work/cwd" "$work/home"
printf 'state\n' >"$work/state.txt"
( cd "$work/cwd"
  XDG_DATA_HOME=relative HOME="$work/home" expect_exit 0 "" --headless --script "$work/state.txt"
  [ -f "$work/home/.local/share/kestrune/prefs.json" ] || { echo "FAIL: no prefs under HOME"; status=1; }
  unset HOME
  XDG_DATA_HOME=relative expect_exit 0 "No place for the prefs" --headless --script "$work/state.txt"
  [ -z "$(ls -A "$work/cwd")" ] || { echo "FAIL: prefs written into the current folder"; ls -R "$work/cwd"; status=1; }
  exit $status ) || status=1

# No display: the window cannot be shown, so the game says so instead of running unseen.
( unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
  expect_exit 1 "no display" --prefs "$prefs"; exit $status ) || status=1

# One game holds the prefs file; a second one on it leaves at once, one on its own file runs.
fifo="$work/commands"
mkfifo "$fifo"
"$bin" --headless --prefs "$prefs" <"$fifo" >"$work/first.txt" 2>"$work/first-err.txt" &
game=$!
exec 4>"$fifo"  # keeps the first game waiting for commands
for _ in $(seq 300); do
  flock -n "$prefs.lock" true 2>/dev/null || break
  sleep 0.1
done
expect_exit 1 "the game is already running" --headless --prefs "$prefs"
printf 'state\n' >"$work/own-script.txt"
expect_exit 0 "" --headless --prefs "$work/own.json" --script "$work/own-script.txt"
printf 'prefs\n' >&4
exec 4>&-
wait "$game"; rc=$?
game=""
[ "$rc" -eq 0 ] || { echo "FAIL: the first game exited $rc"; cat "$work/first-err.txt"; status=1; }
grep -q '"LaunchCount":1' "$work/first.txt" || { echo "FAIL: the first game's prefs changed"; cat "$work/first.txt"; status=1; }

[ $status -eq 0 ] && echo "command line checks passed"
exit $status
