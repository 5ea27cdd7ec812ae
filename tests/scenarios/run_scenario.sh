#!/usr/bin/env bash
# Runs a scenario script through `kestrune --headless` on a fresh prefs file and checks its
# expectations. In the script, a line "#expect TEXT" requires TEXT in the output so far,
# "#expect-not TEXT" forbids it, and "#restart" ends the run and starts a new one on the same
# prefs (as a player who closes and reopens the game). "#prefs-file TEXT" writes TEXT as the
# prefs file before the first run, "#args ..." on the first line passes arguments to every run.
# Commands must all succeed; expectations are checked against the whole output of their run.
set -uo pipefail
bin="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefs="$work/prefs.json"
args=()
first="$(head -n1 "$script")"
if [[ "$first" == "#args "* ]]; then read -r -a args <<< "${first#\#args }"; fi
status=0
part=0
run_part() {
  local input="$work/part$part.txt" out="$work/out$part.txt"
  if ! "$bin" --headless --prefs "$prefs" --seed 7 "${args[@]}" < "$input" > "$out" 2> "$work/err$part.txt"; then
    echo "FAIL: run $part of $(basename "$script") exited non-zero"; cat "$out"; tail -n 20 "$work/err$part.txt"; status=1
  fi
  if grep -q '"error"' "$out"; then echo "FAIL: a command failed in run $part"; grep '"error"' "$out"; status=1; fi
}
: > "$work/part0.txt"
expectations=()
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    "#restart")
      run_part; part=$((part + 1)); : > "$work/part$part.txt" ;;
    "#expect-not "*|"#expect "*)
      expectations+=("$part|$line") ;;
    "#prefs-file "*)
      printf '%s' "${line#\#prefs-file }" > "$prefs" ;;
    "#args "*) ;;
    *) printf '%s\n' "$line" >> "$work/part$part.txt" ;;
  esac
done < "$script"
run_part
for e in "${expectations[@]}"; do
  p="${e%%|*}"; rule="${e#*|}"
  if [[ "$rule" == "#expect-not "* ]]; then
    text="${rule#\#expect-not }"
    if grep -qF -- "$text" "$work/out$p.txt"; then echo "FAIL: run $p printed '$text'"; status=1; fi
  else
    text="${rule#\#expect }"
    if ! grep -qF -- "$text" "$work/out$p.txt"; then echo "FAIL: run $p did not print '$text'"; echo "--- output:"; cat "$work/out$p.txt"; status=1; fi
  fi
done
[ $status -eq 0 ] && echo "scenario $(basename "$script") passed"
exit $status
