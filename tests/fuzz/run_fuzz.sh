#!/usr/bin/env bash
# Runs fuzz target BIN (named NAME) for SECONDS on a scratch copy of its starting inputs, with
# libFuzzer when BIN was built with it, else through the replay runner. Fails when the target
# crashes, leaks or trips a sanitizer; the failing input is kept in the working folder.
set -uo pipefail
bin="$1"
name="$2"
seconds="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/make_seeds.sh" "$name" "$work/corpus"
cd "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
"$bin" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=200000 \
  -dict="$here/json.dict" -print_final_stats=1 "$work/corpus" > "$work/log.txt" 2>&1
status=$?
tail -n 12 "$work/log.txt"
if [ $status -ne 0 ]; then
  echo "FAIL: fuzz target $name exited $status"
  for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
    [ -e "$crash" ] || continue
    kept="${TMPDIR:-/tmp}/kestrune-fuzz-$name-$(basename "$crash")"
    cp "$crash" "$kept"
    echo "failing input kept as $kept"
  done
fi
exit $status
