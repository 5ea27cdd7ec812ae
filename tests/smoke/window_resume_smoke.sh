#!/usr/bin/env bash
# A game played headless and left on the play screen opens again in the real window under a
# virtual X server, and closing the window (SIGTERM) stores the game again, with the same score,
# through the focus loss before quitting.
set -uo pipefail
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
prefs="$work/prefs.json"
# The stored score of the saved game in the prefs file, or nothing.
stored_score() {
  grep '"GameData":' "$prefs" | grep -o 'currentScore score=\\"[0-9]*' | grep -o '[0-9]*$'
}

printf '%s' '{"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1}' > "$prefs"
printf '%s\n' "wait 0.3" "click OnPlayClassicButtonPressed" "wait 0.6" "drag 0 2 2" "drag 1 2 7" \
  "drag 2 7 2" "wait 0.5" "focus lost" "quit" |
  "$bin" --headless --seed 7 --prefs "$prefs" >"$work/headless.txt" 2>"$work/headless.err"
if grep -q '"error"' "$work/headless.txt"; then echo "FAIL: a headless command failed"; cat "$work/headless.txt"; exit 1; fi
score="$(stored_score)"
if [ -z "$score" ] || [ "$score" -lt 1 ]; then echo "FAIL: the headless run stored no game"; exit 1; fi
echo "headless run stored a game with score $score"

start_xvfb
"$bin" --window 450x800 --prefs "$prefs" >"$work/out.txt" 2>"$work/err.txt" &
game=$!
wait_for_first_frame "$work/err.txt"
status=0
# The resume runs 0.2 s after start and says so in the log.
resumed=0
for _ in $(seq 100); do grep -q 'CheckForLastStatus: resumed' "$work/err.txt" && { resumed=1; break; }; sleep 0.1; done
[ $resumed -eq 1 ] || {
  echo "FAIL: the stored game was not resumed"; tail -n 20 "$work/err.txt"; status=1; }
kill -TERM "$game"
for _ in $(seq 150); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then echo "FAIL: the game did not close on SIGTERM"; exit 1; fi
wait "$game"; rc=$?
game=""
[ "$rc" -eq 0 ] || { echo "FAIL: exit status $rc"; cat "$work/err.txt"; status=1; }
again="$(stored_score)"
[ "$again" = "$score" ] || { echo "FAIL: closing stored score '$again', expected $score"; status=1; }
[ $status -eq 0 ] && echo "window resume smoke test passed (score $score kept)"
exit $status
