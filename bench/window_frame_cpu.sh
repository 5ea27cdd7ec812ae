#!/usr/bin/env bash
# CPU the game spends drawing while a piece is carried around the board, in a real window under
# a virtual X server: a resumed game, a tray piece held with the mouse (xdotool) and moved in a
# loop for a few seconds, one move per 1/60 s. Prints the share of a core the process used
# (all threads: user and system time from /proc), for one or more builds run in turn.
#   bench/window_frame_cpu.sh WxH RUNS SECONDS BIN [BIN...]
set -euo pipefail
size="$1"; runs="$2"; seconds="$3"; shift 3
w="${size%x*}"; h="${size#*x}"
work="$(mktemp -d)"
cleanup() { [ -n "${game:-}" ] && kill "$game" 2>/dev/null; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1600x2700x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy
ticks="$(getconf CLK_TCK)"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
for run in $(seq "$runs"); do
  n=0
  for bin in "$@"; do
    n=$((n + 1))
    # A game on the play screen, the music off so only drawing is measured.
    printf '%s' '{"Classic_playedBefore": 1, "Timer_playedBefore": 1, "Bomb_playedbefore": 1, "music": 0}' >"$work/prefs.json"
    printf '%s\n' "wait 0.3" "click OnPlayClassicButtonPressed" "wait 0.6" "drag 0 2 2" "wait 0.5" \
      "focus lost" "quit" | "$bin" --headless --seed 7 --prefs "$work/prefs.json" >/dev/null 2>&1
    "$bin" --window "$size" --prefs "$work/prefs.json" >/dev/null 2>"$work/log" &
    game=$!
    for _ in $(seq 200); do grep -q "first frame shown" "$work/log" 2>/dev/null && break; sleep 0.05; done
    sleep 2
    win="$(xwininfo -root -tree | awk '/"Kestrune"/ { print $1; exit }')"
    # The third tray slot, then a loop over the lower half of the board.
    sx=$((w * 360 / 450)); sy=$((h * 673 / 800))
    xdotool mousemove --window "$win" "$sx" "$sy" mousedown 1
    before="$(cpu_ticks "$game")"; t0="$EPOCHREALTIME"
    steps=$((seconds * 60))
    for i in $(seq "$steps"); do
      phase=$((i % 120)); k=$((phase < 60 ? phase : 120 - phase))
      xdotool mousemove --window "$win" $((sx - k * w / 450)) $((sy - k * h * 4 / 800))
      sleep 0.0166
    done
    after="$(cpu_ticks "$game")"; t1="$EPOCHREALTIME"
    xdotool mouseup 1
    kill "$game"; wait "$game" 2>/dev/null || true; game=""
    pct="$(awk -v a="$before" -v b="$after" -v t0="$t0" -v t1="$t1" -v hz="$ticks" \
      'BEGIN { printf "%.1f", (b - a) / hz / (t1 - t0) * 100 }')"
    echo "run $run build $n ($bin): $pct % of a core"
    echo "$n $pct" >>"$work/results"
  done
done
n=0
for bin in "$@"; do
  n=$((n + 1))
  awk -v n="$n" '$1 == n { print $2 }' "$work/results" | sort -g |
    awk -v n="$n" -v size="$size" '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
      printf "build %d at %s: median %.1f %% of a core while a piece is carried (%d runs)\n", n, size, m, NR }'
done
