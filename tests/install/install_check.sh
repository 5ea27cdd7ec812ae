#!/usr/bin/env bash
# Installs the build into a staging folder as a package would, validates the desktop entry
# and the software-centre metainfo, and runs the installed game headless from another folder:
# it must find its data beside the binary, with no --data.
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
stage="$work/stage/usr"
cmake --install "$build" --prefix "$stage" >"$work/install.log" || { cat "$work/install.log"; echo "FAIL: install"; exit 1; }
status=0
id=com.norvane.Kestrune
for f in bin/kestrune share/kestrune/sprites.json share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/man/man6/kestrune.6; do
  [ -e "$stage/$f" ] || { echo "FAIL: $f is not installed"; status=1; }
done
for size in 16 22 24 32 48 64 128 256 512; do
  png="$stage/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] ||
    { echo "FAIL: no ${size}x${size} icon"; status=1; }
done
desktop-file-validate "$stage/share/applications/$id.desktop" || { echo "FAIL: desktop entry"; status=1; }
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml" || { echo "FAIL: metainfo"; status=1; }
# The screenshots painted at build time, with their captions; the metainfo names them only
# with a public address to publish them at, and must stay valid then too.
for shot in menu game languages; do
  png="$stage/share/doc/kestrune/screenshots/$shot.png"
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "720x1280" ] || { echo "FAIL: no screenshot $shot.png"; status=1; }
  grep -q "^$shot.png: ." "$stage/share/doc/kestrune/screenshots/captions.txt" 2>/dev/null ||
    { echo "FAIL: no caption for $shot.png"; status=1; }
done
if grep -q "<screenshot" "$stage/share/metainfo/$id.metainfo.xml"; then
  grep -q "<image[^>]*>https://" "$stage/share/metainfo/$id.metainfo.xml" ||
    { echo "FAIL: a screenshot without a public https address"; status=1; }
fi
desktop="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../desktop" && pwd)"
cmake -DTEMPLATE="$desktop/$id.metainfo.xml.in" -DOUT="$work/published.metainfo.xml" \
  "-DSHOTS=$desktop/screenshots/menu.txt;$desktop/screenshots/game.txt;$desktop/screenshots/languages.txt" \
  -DBASE_URL=https://media.example.org/kestrune -P "$desktop/write_metainfo.cmake" >/dev/null &&
  [ "$(grep -c "<caption>" "$work/published.metainfo.xml")" -eq 3 ] &&
  appstreamcli validate --no-net "$work/published.metainfo.xml" >"$work/published.log" ||
  { echo "FAIL: the metainfo with published screenshots"; cat "$work/published.log"; status=1; }
cmake -DTEMPLATE="$desktop/$id.metainfo.xml.in" -DOUT="$work/plain.metainfo.xml" \
  "-DSHOTS=$desktop/screenshots/menu.txt" -DBASE_URL=http://media.example.org/kestrune \
  -P "$desktop/write_metainfo.cmake" >/dev/null 2>&1 &&
  { echo "FAIL: a screenshot address without https was taken"; status=1; }
man -l "$stage/share/man/man6/kestrune.6" >/dev/null 2>"$work/man.log" && [ ! -s "$work/man.log" ] ||
  { echo "FAIL: the man page does not format"; cat "$work/man.log"; status=1; }

# The installed game, started from elsewhere: reads the installed data and reaches the menu.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
printf 'state\nscreenshot menu.png\n' |
  "$stage/bin/kestrune" --headless --prefs "$work/prefs.json" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: exit status $rc"; cat "$work/err.txt"; status=1; }
grep -q "data: $stage/share/kestrune\$" "$work/err.txt" ||
  { echo "FAIL: the installed game does not read its installed data"; grep data: "$work/err.txt"; status=1; }
grep -q '"stack":\["MainScreen"\]' "$work/out.txt" || { echo "FAIL: no main menu"; cat "$work/out.txt"; status=1; }
[ "$(identify -format '%wx%h' menu.png 2>/dev/null)" = "720x1280" ] || { echo "FAIL: no screenshot"; status=1; }
[ $status -eq 0 ] && echo "install check passed"
exit $status
