#!/usr/bin/env bash
# Idle cost of the game on its main menu, thread by thread: CPU ticks and context switches
# over a window of seconds, in a real window under a virtual X server with SDL's dummy audio
# driver (which wakes like a sound card would).
#   bench/idle_threads.sh BIN on|off [SETTLE_S] [WINDOW_S]
# SETTLE_S (default 3) is waited after the first frame; the music plays live for its first two
# passes (about 101 s) and from its recording after, so measure music on both ways.
set -euo pipefail
bin="$1"; music="$2"; settle="${3:-3}"; window="${4:-10}"
work="$(mktemp -d)"
cleanup() { [ -n "${game:-}" ] && kill "$game" 2>/dev/null; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy
off=0; [ "$music" = off ] && off=1
echo "{\"isMusicEnabled\": $off}" >"$work/prefs.json"
"$bin" --window 450x800 --prefs "$work/prefs.json" 2>"$work/err.txt" >/dev/null &
game=$!
for _ in $(seq 300); do grep -q "first frame shown" "$work/err.txt" && break; sleep 0.1; done
sleep "$settle"
snapshot() {
  for t in /proc/$game/task/*; do
    [ -r "$t/stat" ] || continue
    local stat name ticks vol invol
    stat="$(cat "$t/stat" 2>/dev/null)" || continue
    name="$(cat "$t/comm")"
    ticks="$(echo "${stat##*) }" | awk '{ print $12 + $13 }')"
    vol="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status")"
    invol="$(awk '/^nonvoluntary_ctxt_switches/ { print $2 }' "$t/status")"
    # CPU time in nanoseconds, finer than the 10 ms ticks.
    local ns
    ns="$(awk '{ print $1 }' "$t/schedstat" 2>/dev/null || echo 0)"
    echo "$(basename "$t") $name $ticks $((vol + invol)) $ns"
  done
}
snapshot >"$work/before"
sleep "$window"
snapshot >"$work/after"
# Threads present at the end; one that started during the window counts from zero.
awk -v w="$window" 'NR == FNR { t[$1] = $3; c[$1] = $4; n[$1] = $5; next }
  { dt = $3 - ($1 in t ? t[$1] : 0); dc = $4 - ($1 in c ? c[$1] : 0); tt += dt; tc += dc
    dn = $5 - ($1 in n ? n[$1] : 0); tn += dn; if (dn / (w * 1e7) > worst) worst = dn / (w * 1e7)
    printf "  thread %-8s %-16s ticks %4d  switches %5d  cpu %7.3f ms (%.3f %%)\n", $1, $2, dt, dc,
           dn / 1e6, dn / (w * 1e7) }
  END { printf "total over %d s: ticks %d (%.2f %% of a core), switches %d, cpu %.1f ms (%.3f %%; busiest thread %.3f %%)\n",
               w, tt, tt / w, tc, tn / 1e6, tn / (w * 1e7), worst }' \
  "$work/before" "$work/after"
gone="$(comm -23 <(awk '{print $1}' "$work/before" | sort) <(awk '{print $1}' "$work/after" | sort) | wc -l)"
[ "$gone" -eq 0 ] || echo "  ($gone threads ended during the window)"
