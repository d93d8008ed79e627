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
for s in 16 22 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${s}x${s}/apps/quorvix.png" ] || fail "no ${s}px icon"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/quorvix.svg" ] || fail "no scalable icon"
desktop-file-validate "$prefix/share/applications/io.quorvix.VirtualQuorvix.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/io.quorvix.VirtualQuorvix.metainfo.xml" >/dev/null \
  || fail "metainfo does not validate"
if [ -f "$build/bin/libquorvix_browser.so" ]; then
  [ -f "$prog/libquorvix_browser.so" ] || fail "browser module not installed beside the executable"
fi
echo "install layout ok"
