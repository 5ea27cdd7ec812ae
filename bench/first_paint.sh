#!/usr/bin/env bash
# Time from exec to the first frame shown, in a real window under a virtual X server, for one
# or more builds run in turn (interleaved, so a busy spell hits them alike), with medians.
#   bench/first_paint.sh WxH RUNS BIN [BIN...]
# Each run starts with fresh prefs and the music on (the default); its log is read through a
# pipe that stamps each line as it arrives.
set -euo pipefail
size="$1"; runs="$2"; shift 2
work="$(mktemp -d)"
cleanup() { [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1600x2700x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy
stamp() { while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done; }
for run in $(seq "$runs"); do
  n=0
  for bin in "$@"; do
    n=$((n + 1))
    rm -f "$work/prefs.json" "$work/log"
    # The start is stamped by the shell that then becomes the game.
    bash -c 'echo "$EPOCHREALTIME" >"$0"; exec "$1" --window "$2" --prefs "$3"' \
      "$work/t0" "$bin" "$size" "$work/prefs.json" 2> >(stamp >"$work/log") >/dev/null &
    game=$!
    for _ in $(seq 200); do grep -q "first frame shown" "$work/log" 2>/dev/null && break; sleep 0.05; done
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    t1="$(awk '/first frame shown/ { print $1; exit }' "$work/log")"
    ms="$(awk -v a="$(cat "$work/t0")" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) * 1000 }')"
    echo "$n $ms" >>"$work/results"
    echo "run $run build $n ($bin): $ms ms"
  done
done
for i in $(seq "$#"); do
  awk -v n="$i" '$1 == n { print $2 }' "$work/results" | sort -n |
    awk -v n="$i" -v s="$size" '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
      printf "build %d at %s: median %.1f ms over %d runs (min %.1f, max %.1f)\n", n, s, m, NR, v[1], v[NR] }'
done
