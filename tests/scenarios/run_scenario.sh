#!/usr/bin/env bash
# Runs a scenario script through `kestrune --headless` on a fresh prefs file and checks its
# expectations. In the script, a line "#expect TEXT" requires TEXT in the output so far,
# "#expect-not TEXT" forbids it, and "#restart" ends the run and starts a new one on the same
# prefs (as a player who closes and reopens the game). "#prefs-file TEXT" writes TEXT as the
# prefs file before the first run, "#args ..." on the first line passes arguments to every run.
# Commands must all succeed. The expectations of a run match in the order they are written: one
# that follows more commands is met only by a line after the one that met the expectation before
# it (expectations in a row may share a line), so a query's output cannot meet an expectation
# written before the query or after later commands. "#expect-not" holds for the whole run.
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
# 1 once a command comes after the last expectation: the next one must be met by later output.
fresh=1
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    "#restart")
      run_part; part=$((part + 1)); : > "$work/part$part.txt"; fresh=1 ;;
    "#expect-not "*|"#expect "*)
      expectations+=("$part|$fresh|$line"); fresh=0 ;;
    "#prefs-file "*)
      printf '%s' "${line#\#prefs-file }" > "$prefs" ;;
    "#args "*) ;;
    "#"*) ;;
    *) printf '%s\n' "$line" >> "$work/part$part.txt"; fresh=1 ;;
  esac
done < "$script"
run_part
# Where in its run's output the last expectation was found (line numbers from 1).
declare -A found_at
for e in "${expectations[@]}"; do
  p="${e%%|*}"; rest="${e#*|}"; after_commands="${rest%%|*}"; rule="${rest#*|}"
  if [[ "$rule" == "#expect-not "* ]]; then
    text="${rule#\#expect-not }"
    if grep -qF -- "$text" "$work/out$p.txt"; then echo "FAIL: run $p printed '$text'"; status=1; fi
  else
    text="${rule#\#expect }"
    from="${found_at[$p]:-0}"
    # Right after the expectation before it, the same output may meet it; after more commands,
    # only what those commands printed.
    if [ "$after_commands" -eq 1 ]; then from=$((from + 1)); fi
    [ "$from" -ge 1 ] || from=1
    line="$(tail -n "+$from" "$work/out$p.txt" | grep -nF -m1 -- "$text" | cut -d: -f1 || true)"
    if [ -z "$line" ]; then
      if grep -qF -- "$text" "$work/out$p.txt"; then
        echo "FAIL: run $p printed '$text' only before line $from, where the expectation before it was met"
      else
        echo "FAIL: run $p did not print '$text'"
      fi
      echo "--- output:"; cat "$work/out$p.txt"; status=1
    else
      found_at[$p]=$((from + line - 1))
    fi
  fi
done
[ $status -eq 0 ] && echo "scenario $(basename "$script") passed"
exit $status
