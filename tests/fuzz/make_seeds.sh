#!/usr/bin/env bash
# Fills OUT with the starting inputs of fuzz target NAME: the hand-made ones in corpus/NAME and,
# for the data files target, every data file as "<path>\n<content>".
set -euo pipefail
name="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
if [ -d "$here/corpus/$name" ]; then cp "$here/corpus/$name"/* "$out"/; fi
if [ "$name" = data_files ]; then
  data="$here/../../data"
  n=0
  while IFS= read -r file; do
    relative="${file#"$data"/}"
    { printf '%s\n' "$relative"; cat "$file"; } > "$out/data-$n"
    n=$((n + 1))
  done < <(find "$data" -name '*.json' | sort)
fi
