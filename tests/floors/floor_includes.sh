#!/usr/bin/env bash
# Names every include in src/ that points up or sideways between the floors, and every header of
# the engine's clock, routines and tweens that reaches back into the scene that builds on them.
# Usage: floor_includes.sh SRC_DIR FLOOR...   (floors lowest first, as the build lists them)
set -euo pipefail
src="$1"
shift
bad=0
# One pass over every include line: the floor of the including file against the included one's.
if ! grep -rnE '^#include "[a-z_]+/' "$src" --include='*.h' --include='*.cpp' |
  awk -v src="$src/" -v floors="$*" '
    BEGIN { n = split(floors, list, " "); for (i = 1; i <= n; i++) rank[list[i]] = i }
    {
      file = $0; sub(/:.*/, "", file)
      from = substr(file, length(src) + 1); sub(/\/.*/, "", from)
      if (!(from in rank)) next
      line = $0; sub(/^[^:]*:[^:]*:/, "", line)
      to = line; sub(/^#include "/, "", to); sub(/\/.*/, "", to)
      if (!(to in rank)) { print file ": includes a folder that is no floor: " line; bad = 1 }
      else if (rank[to] > rank[from]) {
        print file ": " from " includes " to ", a floor above it: " line; bad = 1
      }
    }
    END { exit bad }'; then
  bad=1
fi

# Inside the engine layer: core holds the plain types everything shares; the clock, routines and
# tweens are built on core alone, and the scene on top of them.
while IFS= read -r line; do
  echo "$line: a header below the scene includes the scene"
  bad=1
done < <(grep -nE '^#include "platform/scene/' "$src"/platform/core/*.h "$src"/platform/time/*.h \
  "$src"/platform/tween/*.h || true)
while IFS= read -r line; do
  echo "$line: core includes another part of the engine"
  bad=1
done < <(grep -nE '^#include "platform/' "$src"/platform/core/* | grep -v '"platform/core/' || true)
while IFS= read -r line; do
  echo "$line: scene code reaches the whole engine instead of what the scene hands it"
  bad=1
done < <(grep -nE '^#include "platform/engine.h"' "$src"/platform/scene/* "$src"/platform/time/* \
  "$src"/platform/tween/* || true)

if [ "$bad" -ne 0 ]; then
  echo "FAIL: includes that break the floors (src/README.md)"
  exit 1
fi
echo "floor includes: every include points down or within its floor"
