#!/usr/bin/env bash
# Memory of the game in a real 720 x 1280 window under a virtual X server, driven as a player
# would with the mouse (xdotool): the resident set on the English main menu, then after opening
# the language popup and picking each of the 34 languages in turn and English again; VmRSS and
# VmHWM (the peak) of the process, for one or more builds run in turn, with medians.
#   bench/window_memory.sh RUNS BIN [BIN...]
# Each run starts with fresh prefs, the device language English and the music on (the default)
# on SDL's dummy audio driver, which mixes like a sound card would. A run counts only when the
# log shows every language applied.
set -euo pipefail
runs="$1"; shift
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "window_memory: $tool is not installed"; exit 1; }
done
work="$(mktemp -d)"
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
touch "$work/results"
Xvfb -displayfd 3 -screen 0 800x1400x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy

# The popup's buttons in logical units (the window shows the screen at 1:1): three columns of
# eleven rows, and the last one centred below.
cells=()
for row in $(seq 0 10); do
  for x in 143 360 577; do cells+=("$x $((206 + 88 * row))"); done
done
cells+=("360 1174")
language_button="360 1118"

mb() { awk -v k="$(awk -v f="$2" '$1 == f ":" { print $2 }' "/proc/$1/status")" 'BEGIN { printf "%.1f", k / 1024 }'; }
# The language in force, as the game stores it on every change.
stored() { sed -n 's/.*"userlanguage": *"\([^"]*\)".*/\1/p' "$work/prefs.json" 2>/dev/null; }
# KESTRUNE_MEMORY_DETAIL=1: where the resident set is, by kind of mapping.
detail() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]"
         kind = name ~ /\.(ttf|ttc|otf)$/ ? "fonts" : name ~ /\.so/ ? "libraries" : name ~ /^\[(heap|anon)\]$/ ? "heap and anonymous" : name ~ /^\// ? "other files" : name }
       /^Rss:/ { kb[kind] += $2 }
       END { for (k in kb) printf "  %7.1f MB  %s\n", kb[k] / 1024, k }' "/proc/$1/smaps" | sort -rn | head -6
}
click() { xdotool mousemove "$((wx + $1))" "$((wy + $2))" click 1; }

for run in $(seq "$runs"); do
  n=0
  for bin in "$@"; do
    n=$((n + 1))
    rm -f "$work/prefs.json" "$work/log" "$work/seen"
    "$bin" --window 720x1280 --lang English --prefs "$work/prefs.json" 2>"$work/log" >/dev/null &
    game=$!
    for _ in $(seq 300); do grep -q "first frame shown" "$work/log" 2>/dev/null && break; sleep 0.1; done
    sleep 1.5  # the menu settles and input opens
    win="$(xwininfo -root -tree | awk '/"Kestrune"/ { print $1; exit }')"
    wx="$(xwininfo -id "$win" | awk '/Absolute upper-left X/ { print $4 }')"
    wy="$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ { print $4 }')"
    menu_rss="$(mb "$game" VmRSS)"
    # The popup stays open while languages are picked: French first (English is on), every
    # other one in turn, English last; then the close key and the English menu.
    # shellcheck disable=SC2086
    click $language_button
    sleep 0.5
    for i in $(seq 1 33) 0; do
      was="$(stored)"
      # shellcheck disable=SC2086
      click ${cells[i]}
      for _ in $(seq 50); do [ "$(stored)" != "$was" ] && break; sleep 0.1; done
      stored >>"$work/seen"
      sleep 0.3  # the popup and the menu behind it redraw in the new language
    done
    xdotool key Escape
    sleep 1
    seen="$(sort -u "$work/seen" | wc -l)"
    last="$(stored)"
    rss="$(mb "$game" VmRSS)"
    hwm="$(mb "$game" VmHWM)"
    [ -n "${KESTRUNE_MEMORY_DETAIL:-}" ] && detail "$game"
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=""
    if [ "$seen" -ne 34 ] || [ "$last" != English ]; then
      echo "run $run build $n ($bin): only $seen languages applied (last: $last); not counted"
      continue
    fi
    echo "$n $menu_rss $rss $hwm" >>"$work/results"
    echo "run $run build $n ($bin): English menu $menu_rss MB; after 34 languages VmRSS $rss MB, VmHWM $hwm MB"
  done
done
for i in $(seq "$#"); do
  for col in 2 3 4; do
    awk -v n="$i" -v c="$col" '$1 == n { print $c }' "$work/results" | sort -n |
      awk -v n="$i" -v c="$col" '{ v[NR] = $1 } END {
        if (NR == 0) { printf "build %d: no counted run\n", n; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        name = c == 2 ? "English menu VmRSS" : c == 3 ? "after the languages VmRSS" : "after the languages VmHWM"
        printf "build %d %s: median %.1f MB over %d runs (min %.1f, max %.1f)\n", n, name, m, NR, v[1], v[NR] }'
  done
done
