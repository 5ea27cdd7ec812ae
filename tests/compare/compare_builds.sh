#!/usr/bin/env bash
# Compares what two builds print for the same seeded scripts: `doc`, `state` and `prefs` (and every
# other query) must come out the same, line for line. Used to show that a change of the code's
# shape changes no behaviour:
#   tests/compare/compare_builds.sh OLD/kestrune NEW/kestrune [SCRIPT...]
# Without scripts it runs every script here and every scenario in tests/scenarios. A script is a
# driver script in the scenario format: "#restart" starts a new run on the same prefs file,
# "#prefs-file TEXT" writes the prefs before the first run, "#args ..." on the first line passes
# arguments; other "#" lines are comments.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
old="$1" new="$2"
shift 2
scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then scripts=("$here"/*.txt "$here"/../scenarios/*.txt); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one script through one binary; prints every query's output, run by run.
play() {
  local bin="$1" script="$2" dir="$3" args=() part=0 first
  mkdir -p "$dir"
  first="$(head -n1 "$script")"
  if [[ "$first" == "#args "* ]]; then read -r -a args <<< "${first#\#args }"; fi
  : > "$dir/part0.txt"
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "#restart") part=$((part + 1)); : > "$dir/part$part.txt" ;;
      "#prefs-file "*) printf '%s' "${line#\#prefs-file }" > "$dir/prefs.json" ;;
      "#"*) ;;
      *) printf '%s\n' "$line" >> "$dir/part$part.txt" ;;
    esac
  done < "$script"
  for ((p = 0; p <= part; p++)); do
    echo "--- run $p"
    "$bin" --headless --prefs "$dir/prefs.json" --seed 7 --now 2026-03-14T09:30:00 "${args[@]}" \
      < "$dir/part$p.txt" 2> /dev/null
    echo "--- exit $?"
  done
}

status=0
for script in "${scripts[@]}"; do
  name="$(basename "$script" .txt)"
  # Both runs use the same folder, so paths in the output match. What differs from run to run is
  # the wall-clock stamp of a prefs file moved aside, and from build to build the tree each
  # binary takes its data from (build/<preset>/kestrune below the tree).
  for side in old new; do
    rm -rf "$work/run"
    tree="$(cd "$(dirname "${!side}")/../.." && pwd)"
    play "${!side}" "$script" "$work/run" |
      sed -E -e 's/corrupt-[0-9]{8}-[0-9]{6}/corrupt-STAMP/g' -e "s#${tree}#TREE#g" \
      > "$work/$name.$side"
  done
  if diff -u "$work/$name.old" "$work/$name.new" > "$work/$name.diff"; then
    echo "same: $name ($(wc -l < "$work/$name.new") lines)"
  else
    echo "DIFFERENT: $name"
    head -n 40 "$work/$name.diff"
    status=1
  fi
done
exit $status
