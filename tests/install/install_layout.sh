#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs
# to find and run the program there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }

prog="$prefix/lib/quorvix"
[ -x "$prog/quorvix" ] || fail "no executable in the program folder"
[ -L "$prefix/bin/quorvix" ] || fail "no launcher on the PATH"
[ "$(readlink -f "$prefix/bin/quorvix")" = "$(readlink -f "$prog/quorvix")" ] || fail "launcher points elsewhere"
[ -f "$prog/TIPOFDAY.TXT" ] || fail "no tips file beside the executable"
n=$(find "$prog" -maxdepth 1 -name '*.wav' | wc -l)
[ "$n" -eq 28 ] || fail "expected 28 sounds beside the executable, found $n"
src=$(cd "$(dirname "$0")/../.." && pwd)
for p in $(cd "$src/assets" && find bitmaps icons pictures toolbar -path icons/hicolor -prune -o -type f \
             \( -name '*.bmp' -o -name '*.png' -o -name '*.ico' -o -name '*.gif' \) -print); do
  [ -f "$prog/$p" ] || fail "picture $p not installed beside the executable"
done
for s in 16 22 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${s}x${s}/apps/quorvix.png" ] || fail "no ${s}px icon"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/quorvix.svg" ] || fail "no scalable icon"
desktop-file-validate "$prefix/share/applications/io.quorvix.VirtualQuorvix.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/io.quorvix.VirtualQuorvix.metainfo.xml" >/dev/null \
  || fail "metainfo does not validate"
[ -f "$prog/libquorvix_print.so" ] || fail "print module not installed beside the executable"
[ -x "$prog/quorvix-browser" ] || fail "browser process not installed beside the executable"
for page in default.htm FAQs_bone_flip_off_give_vulgar_hand_gesture_epithet.htm READMEREG.htm; do
  [ -f "$prog/site/$page" ] || fail "site page $page not installed beside the executable"
done
# The installed program, started through its launcher from elsewhere, finds
# its pictures, sounds and tips file beside the real executable.
if [ -n "${DISPLAY:-}" ]; then
  log="$prefix/run.log"
  (cd / && env QT_LOGGING_RULES="quorvix.*=true" XDG_CONFIG_HOME="$prefix/config" HOME="$prefix" \
     timeout 8 "$prefix/bin/quorvix" 2>"$log" || true)
  grep -q 'cue.*92 Whistle.wav' "$log" || { cat "$log" >&2; fail "the tip window's cue was not played"; }
  ! grep -q 'sound.*default' "$log" || { cat "$log" >&2; fail "a sound was not found beside the installed executable"; }
  ! grep -q 'cannot load picture' "$log" || { cat "$log" >&2; fail "a picture was not found beside the installed executable"; }
  grep -q 'tip 1 ' "$log" || { cat "$log" >&2; fail "the tip window did not show a tip from the installed file"; }
fi
echo "install layout ok"
