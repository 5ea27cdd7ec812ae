#!/usr/bin/env bash
# The build's header folders keep the floors: code of the board floor, compiled with the header
# folders its library sees, finds its own and lower headers but not the play screen's above it.
# Usage: upward_include_fails.sh CXX FLOORS_DIR
set -euo pipefail
cxx="$1"
floors="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
flags=(-std=c++20 -fsyntax-only -I"$floors/platform" -I"$floors/localization"
  -I"$floors/appearance" -I"$floors/board")
printf '#include "board/board_grid.h"\n#include "platform/core/log.h"\n' >"$work/down.cpp"
if ! "$cxx" "${flags[@]}" "$work/down.cpp" 2>"$work/down.log"; then
  cat "$work/down.log"
  echo "FAIL: the board floor does not find its own or a lower header"
  exit 1
fi
printf '#include "board/board_grid.h"\n#include "play/game_play.h"\n' >"$work/up.cpp"
if "$cxx" "${flags[@]}" "$work/up.cpp" 2>"$work/up.log"; then
  echo "FAIL: the board floor compiled an include of the play floor above it"
  exit 1
fi
if ! grep -q 'play/game_play.h' "$work/up.log"; then
  cat "$work/up.log"
  echo "FAIL: the upward include failed for another reason"
  exit 1
fi
echo "upward include refused: $(grep -m1 'play/game_play.h' "$work/up.log")"
