#!/usr/bin/env bash
# The window puts on screen only what changed from frame to frame. After a resumed game opens
# (dozens of such partial frames), the window must show exactly what a whole redraw shows: the
# window is unmapped and mapped again, which makes the game draw every pixel anew, and the two
# grabs are compared pixel for pixel. The same check follows a piece carried over the board
# and held, and again after it is dropped.
set -uo pipefail
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
for tool in Xvfb import compare xwininfo xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
# A game left on the play screen with two cells filled and Line3H in the third slot.
prefs="$work/prefs.json"
printf '%s' '{"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1}' > "$prefs"
printf '%s\n' "wait 0.3" "click OnPlayClassicButtonPressed" "wait 0.6" "drag 0 2 2" "wait 0.5" \
  "focus lost" "quit" | "$bin" --headless --seed 7 --prefs "$prefs" >"$work/headless.txt" 2>&1
start_xvfb
"$bin" --window 450x800 --prefs "$prefs" >"$work/out.txt" 2>"$work/err.txt" &
game=$!
wait_for_first_frame "$work/err.txt"
win="$(xwininfo -root -tree | awk '/"Kestrune"/ { print $1; exit }')"
[ -n "$win" ] || { echo "FAIL: no game window"; exit 1; }
status=0
# Waits until the game draws no more (its main thread stops waking: it sleeps while nothing
# moves), up to 20 s: a loaded machine plays the animations late.
wait_until_still() {
  local switches last="" still=0
  for _ in $(seq 80); do
    switches="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$game/task/$game/status")"
    if [ "$switches" = "$last" ]; then
      still=$((still + 1))
      [ $still -ge 4 ] && return 0
    else
      still=0
    fi
    last="$switches"
    sleep 0.25
  done
  echo "note: the game kept drawing"
}
# Grabs the window as it is, then after it was unmapped and mapped again; both must match.
check_whole_redraw() {
  local name="$1"
  if [ "${2:-}" = held ]; then sleep 0.5; else wait_until_still; fi
  import -window "$win" "$work/$name-partial.png" || { echo "FAIL: could not grab"; exit 1; }
  xdotool windowunmap --sync "$win"
  xdotool windowmap --sync "$win"
  sleep 0.5
  import -window "$win" "$work/$name-whole.png" || { echo "FAIL: could not grab"; exit 1; }
  # The tip banner at the bottom turns to its next tip every few seconds by itself: it is left
  # out of the comparison.
  local differ
  convert "$work/$name-partial.png" -crop 450x735+0+0 +repage "$work/$name-a.png"
  convert "$work/$name-whole.png" -crop 450x735+0+0 +repage "$work/$name-b.png"
  differ="$(compare -metric AE "$work/$name-a.png" "$work/$name-b.png" null: 2>&1)"
  echo "$name: $differ pixels differ between the partly redrawn window and a whole redraw"
  [ "$differ" = "0" ] || { echo "FAIL: $name differs after a whole redraw"; status=1; }
}
check_whole_redraw resumed
# The third piece picked up and carried over the board, then held still.
xdotool mousemove --window "$win" 360 673 mousedown 1
for step in $(seq 1 12); do
  xdotool mousemove --window "$win" $((360 - step * 5)) $((673 - step * 19))
  sleep 0.03
done
check_whole_redraw carried held  # holding a piece keeps the frames coming
# Dropped: it lands, the tray refills, the score counts up.
xdotool mouseup 1
check_whole_redraw dropped
kill -TERM "$game"
wait "$game"
game=""
[ $status -eq 0 ] && echo "window redraw smoke test passed"
exit $status
