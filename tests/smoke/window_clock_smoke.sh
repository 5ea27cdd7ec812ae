#!/usr/bin/env bash
# Time in the real window, where the loop sleeps while nothing moves and a click wakes it:
# - the tutorial's hand glides with no input (two grabs 1 s apart differ);
# - a line clear runs to its end with no input (the cleared row looks like an empty one);
# - a timer game's bar holds under the settings and under the quit question: the time the
#   game logs when the bar stops and starts again shows nothing charged for a 10 s hold;
# - closing the window ends the game promptly.
set -uo pipefail
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
for tool in Xvfb import convert compare xwininfo xdotool python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
status=0
fail() { echo "FAIL: $*"; status=1; }
# The window is 450 x 800 pixels for the 720 x 1280 screen.
scale=0.625

# Where a node's centre is in window pixels ("x y"), found by the headless game on the same
# steps from the same prefs.
centre_of() {
  local prefs="$1" steps="$2" node="$3" copy="$work/locate.json"
  rm -f "$copy"
  [ -f "$prefs" ] && cp "$prefs" "$copy"
  printf '%b\nlocate %s\n' "$steps" "$node" |
    "$bin" --headless --prefs "$copy" 2>/dev/null | tail -n 1 |
    python3 -c "import json,sys; r=json.load(sys.stdin); s=$scale
print(round((r['x']+r['w']/2)*s), round((r['y']+r['h']/2)*s))"
}

start_game() {
  "$bin" --window 450x800 --prefs "$1" >"$work/out.txt" 2>"$work/err.txt" &
  game=$!
  wait_for_first_frame "$work/err.txt"
  win="$(xwininfo -root -tree | awk '/"Kestrune"/ { print $1; exit }')"
  [ -n "$win" ] || { echo "FAIL: no game window"; exit 1; }
  sleep 0.5
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
now() { date +%s.%N; }
# The mean brightness (0-1) of a part of a grab.
brightness() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }

start_xvfb

# --- the tutorial: its hand, then a row cleared
fresh="$work/fresh.json"
menu='wait 0.3'
intro="$menu\nclick OnPlayClassicButtonPressed\nwait 1"
intro2="$intro\ntap HexModeIntroScreen/Panel/BtnOk\nwait 1"
read -r cx cy <<<"$(centre_of "$fresh" "$menu" MainScreen/Modes/BtnClassic)"
read -r ox oy <<<"$(centre_of "$fresh" "$intro" HexModeIntroScreen/Panel/BtnOk)"
read -r tx ty <<<"$(centre_of "$fresh" "$intro2" Classic_HelpIntro_2/Panel/BtnTutorial)"
start_game "$fresh"
click "$cx" "$cy"; sleep 1.5
click "$ox" "$oy"; sleep 1.5
click "$tx" "$ty"
# The hand glides from 2 s to 4.5 s after the screen opens.
sleep 2.6
import -window "$win" "$work/hand1.png"
sleep 1
import -window "$win" "$work/hand2.png"
# The board and the tray only: the tip banner below turns by itself.
convert "$work/hand1.png" -crop 450x650+0+0 +repage "$work/hand1c.png"
convert "$work/hand2.png" -crop 450x650+0+0 +repage "$work/hand2c.png"
moved="$(compare -metric AE "$work/hand1c.png" "$work/hand2c.png" null: 2>&1)"
echo "tutorial hand: $moved pixels changed in 1 s with no input"
[ "$moved" != "0" ] || fail "the tutorial's hand stood still"

# Three pieces fill the lit row 2; where each is picked up and dropped comes from the headless
# game playing the same drags.
drags="$intro2\ntap Classic_HelpIntro_2/Panel/BtnTutorial\nwait 2"
for target in "2 1" "2 6" "2 9"; do
  rm -f "$work/none.json"
  path="$(printf '%b\ndrag 0 %s hold\npointer\n' "$drags" "$target" |
    "$bin" --headless --prefs "$work/none.json" 2>/dev/null | tail -n 1 |
    python3 -c "import json,sys; p=json.load(sys.stdin); s=$scale
print(round(p['pressed_x']*s), round(p['pressed_y']*s), round(p['x']*s), round(p['y']*s))")"
  drags="$drags\ndrag 0 $target\nwait 1.5"
  read -r px py qx qy <<<"$path"
  xdotool mousemove --window "$win" "$px" "$py" mousedown 1
  for step in $(seq 1 10); do
    xdotool mousemove --window "$win" $((px + (qx - px) * step / 10)) $((py + (qy - py) * step / 10))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 1.5
done
# The row clears with no input; then row 2 looks like the empty row 5 (columns 3-9, away
# from the lit column and the hand).
sleep 2
import -window "$win" "$work/cleared.png"
row2="$(brightness "$work/cleared.png" 270x28+148+246)"
row5="$(brightness "$work/cleared.png" 270x28+148+364)"
echo "after the clear: row 2 brightness $row2, empty row 5 $row5"
python3 -c "import sys; sys.exit(0 if abs($row2 - $row5) < 0.02 else 1)" ||
  fail "the cleared row did not come to rest empty"
kill -TERM "$game"
wait "$game"
game=""

# --- timer mode: the bar held under the settings and under the quit question
timer="$work/timer.json"
printf '%s' '{"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1}' >"$timer"
in_game="$menu\nclick OnPlayTimerButtonPressed\nwait 1.5"
read -r bx by <<<"$(centre_of "$timer" "$menu" MainScreen/Modes/BtnTimer)"
read -r gx gy <<<"$(centre_of "$timer" "$in_game" SettingsContent/Settings-Screen-GamePlay/BtnMenu)"
read -r qx qy <<<"$(centre_of "$timer" "$in_game\nkey escape\nwait 1" Quit-Confirm-Play/Panel/BtnClose)"
start_game "$timer"
click "$bx" "$by"
sleep 2
# The time left each time the bar stopped or started, in order.
times() { sed -n 's/.*timer \(held\|runs on\) with \([0-9.]*\) s left.*/\2/p' "$work/err.txt"; }
# Holds the bar 10 s by `open`, lets it run by `close`, then holds it again by `open` as soon
# as the screen takes input again: the bar must have lost only the time it ran.
check_hold() {
  local what="$1" open="$2" close="$3" before ran_from ran_to
  before="$(times | wc -l)"
  eval "$open"
  sleep 10
  eval "$close"
  ran_from="$(now)"
  sleep 1
  eval "$open"
  ran_to="$(now)"
  sleep 0.5
  mapfile -t t < <(times | tail -n +"$((before + 1))")
  [ "${#t[@]}" -ge 3 ] || { fail "$what: the bar did not stop, start and stop (${t[*]:-})"; return; }
  python3 - "$what" "${t[0]}" "${t[1]}" "${t[2]}" "$ran_from" "$ran_to" <<'EOF' || status=1
import sys
what = sys.argv[1]
held, resumed, again, t0, t1 = map(float, sys.argv[2:])
ran = t1 - t0
lost = resumed - again
print(f"{what}: held at {held:.2f} s left, ran on at {resumed:.2f} s, held again at "
      f"{again:.2f} s: lost {lost:.2f} s in {ran:.2f} s of running")
if abs(held - resumed) > 0.05:
    print(f"FAIL: {what}: the bar moved while held")
    sys.exit(1)
# The bar runs no faster than the clock; a slow frame may make it lag, never lead.
if lost > ran + 0.5 or lost < 0:
    print(f"FAIL: {what}: the 10 s hold cost the timer {lost - ran:.2f} s")
    sys.exit(1)
EOF
}
check_hold "settings" "click $gx $gy" "click $gx $gy"
sleep 1
click "$gx" "$gy"  # closes them
sleep 1
check_hold "quit question" "xdotool key --window $win Escape" "click $qx $qy"

# --- closing the window (SDL hands a SIGTERM to the game as the close): it ends promptly
closed="$(now)"
kill -TERM "$game"
wait "$game"
ended="$(now)"
game=""
python3 - "$closed" "$ended" <<'EOF' || status=1
import sys
took = float(sys.argv[2]) - float(sys.argv[1])
print(f"closing the window: the game ended {took:.2f} s after the close")
if took > 1.0:
    print("FAIL: the game took too long to end")
    sys.exit(1)
EOF


[ $status -eq 0 ] && echo "window clock smoke test passed"
exit $status
