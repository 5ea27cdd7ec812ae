#!/usr/bin/env bash
# Opens the real game window under a virtual X server, lets it draw the main menu, grabs the
# screen and checks the picture is not blank; then closes it as a player would (SIGTERM) and
# checks the launch was recorded.
set -uo pipefail
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
for tool in Xvfb import convert xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
start_xvfb
"$bin" --window 450x800 --prefs "$work/prefs.json" >"$work/out.txt" 2>"$work/err.txt" &
game=$!
wait_for_first_frame "$work/err.txt"
sleep 1  # let the menu settle before the grab
if ! kill -0 "$game" 2>/dev/null; then echo "FAIL: the game exited early"; cat "$work/err.txt"; exit 1; fi
import -window root "$work/shot.png" || { echo "FAIL: could not grab the screen"; exit 1; }
spread="$(convert "$work/shot.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)"
colours="$(convert "$work/shot.png" -format '%k' info:)"
echo "screen grab: grey standard deviation $spread, $colours colours"
# The window carries the game's icon (64 x 64, drawn by the game) and the class the desktop
# entry names.
win="$(xwininfo -root -tree | awk '/"Kestrune"/ { print $1; exit }')"
icon="$(xprop -id "$win" _NET_WM_ICON 2>/dev/null | head -c 200)"
wmclass="$(xprop -id "$win" WM_CLASS 2>/dev/null)"
echo "window $win: $(echo "$icon" | head -1 | tr -d "\t") $wmclass"
kill -TERM "$game"
for _ in $(seq 150); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then echo "FAIL: the game did not close on SIGTERM"; exit 1; fi
wait "$game"; rc=$?
game=""
status=0
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "FAIL: the picture is blank"; status=1; }
[ "$colours" -gt 200 ] || { echo "FAIL: too few colours for the menu"; status=1; }
[[ "$icon" == *"Icon (64 x 64)"* ]] || { echo "FAIL: the window has no icon"; status=1; }
[[ "$wmclass" == *'"kestrune"'* ]] || { echo "FAIL: WM_CLASS does not name kestrune"; status=1; }
[ "$rc" -eq 0 ] || { echo "FAIL: exit status $rc"; cat "$work/err.txt"; status=1; }
grep -q '"LaunchCount": *1' "$work/prefs.json" || { echo "FAIL: the launch was not stored"; status=1; }
[ $status -eq 0 ] && echo "window smoke test passed"
exit $status
