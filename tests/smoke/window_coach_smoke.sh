#!/usr/bin/env bash
# The coach's widest search (a fresh tray on an empty board) runs over many frames. In a real
# window the loop sleeps when nothing moves, so the search must keep it awake: the ghosts have
# to show without any further input.
set -uo pipefail
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }
start_xvfb
printf '{"Classic_playedBefore": 1}' > "$work/prefs.json"
"$bin" --window 540x960 --prefs "$work/prefs.json" --seed 4 >"$work/out.txt" 2>"$work/err.txt" &
game=$!
wait_for_first_frame "$work/err.txt"
sleep 3  # sanitized builds settle slowly on a busy machine
# The Classic button, then the hint button left of the score (540 x 960 shows the 720 x 1280
# screen at three quarters).
xdotool mousemove 270 420 click 1
sleep 2
xdotool mousemove 132 60 click 1
shown=""
for _ in $(seq 400); do
  grep -q "coach: [0-9]* placements shown" "$work/err.txt" && { shown=yes; break; }
  sleep 0.1
done
if [ -z "$shown" ]; then
  echo "FAIL: no ghosts within 40 s of the tap"; tail -5 "$work/err.txt"; exit 1
fi
echo "window coach smoke test passed"
