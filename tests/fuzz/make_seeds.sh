#!/usr/bin/env bash
# Fills OUT with the starting inputs of fuzz target NAME: the hand-made ones in corpus/NAME and,
# for the data files target, every data file as "<path>\n<content>"; for the app list and the
# house ad settings, the shipped file too.
set -euo pipefail
name="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
if [ -d "$here/corpus/$name" ]; then cp "$here/corpus/$name"/* "$out"/; fi
# The shipped files each reader takes as they are.
case "$name" in
  app_list) cp "$here/../../data/Apps/AppList.txt" "$out/shipped_list" ;;
  house_ad_settings) cp "$here/../../data/Settings/HouseAds.json" "$out/shipped_settings" ;;
esac
if [ "$name" = data_files ]; then
  data="$here/../../data"
  n=0
  while IFS= read -r file; do
    relative="${file#"$data"/}"
    { printf '%s\n' "$relative"; cat "$file"; } > "$out/data-$n"
    n=$((n + 1))
  done < <(find "$data" -name '*.json' | sort)
fi
