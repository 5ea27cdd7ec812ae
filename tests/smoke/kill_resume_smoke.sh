#!/usr/bin/env bash
# A game killed outright (SIGKILL: no focus loss, no quit, no last flush) after three settled
# moves comes back at the next start with the same board, tray and score: every settled move is
# in the prefs file already.
set -uo pipefail
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
prefs="$work/prefs.json"
printf '%s' '{"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1}' > "$prefs"

# The driver reads a pipe kept open, so the game is still running when it is killed.
mkfifo "$work/in"
"$bin" --headless --seed 7 --prefs "$prefs" <"$work/in" >"$work/out.txt" 2>"$work/err.txt" &
game=$!
exec 3>"$work/in"
printf '%s\n' "wait 0.3" "click OnPlayClassicButtonPressed" "wait 0.6" "drag 0 2 2" "drag 1 2 7" \
  "drag 2 7 2" "wait 0.5" "state" >&3
for _ in $(seq 300); do grep -q '"stack"' "$work/out.txt" && break; sleep 0.1; done
kill -KILL "$game"
wait "$game" 2>/dev/null
game=""
exec 3>&-
if grep -q '"error"' "$work/out.txt"; then echo "FAIL: a command failed"; cat "$work/out.txt"; exit 1; fi
before="$(grep '"stack"' "$work/out.txt")"
[ -n "$before" ] || { echo "FAIL: the game printed no state before it was killed"; tail -n 20 "$work/err.txt"; exit 1; }
grep -q '"moves":3' <<<"$before" || { echo "FAIL: three moves did not settle: $before"; exit 1; }

after="$(printf '%s\n' "wait 0.5" "state" | "$bin" --headless --seed 7 --prefs "$prefs" 2>"$work/err2.txt")"
status=0
grep -q '"stack":\["GamePlay"\]' <<<"$after" || { echo "FAIL: the killed game was not resumed: $after"; status=1; }
# The board, tray and score as they were, each member of the play state compared as text.
member() {
  if [ "$1" = score ]; then grep -o '"score":[0-9]*' <<<"$2"; else grep -o "\"$1\":\[[^]]*\]" <<<"$2"; fi
}
for key in board tray score; do
  b="$(member "$key" "$before")"; a="$(member "$key" "$after")"
  [ -n "$b" ] && [ "$a" = "$b" ] || { echo "FAIL: $key was $b, after the kill $a"; status=1; }
done
[ $status -eq 0 ] && echo "kill resume smoke test passed ($(member score "$before"))"
exit $status
