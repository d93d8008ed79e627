#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, checks it, and removes
# it again without leftovers. Needs root; skipped (exit 77) otherwise.
set -euo pipefail
build=$1
[ "$(id -u)" -eq 0 ] || { echo "not root: skipped"; exit 77; }
if dpkg-query -W -f='${Status}' virtual-quorvix 2>/dev/null | grep -q 'install ok installed'; then
  echo "virtual-quorvix is installed on this machine already: skipped"; exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$out"/*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "FAIL: no computed library dependencies"; exit 1; }
# The print module is loaded, not linked: its libraries must still be named.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6printsupport6' || { echo "FAIL: the print module's dependencies are missing"; exit 1; }
# The browser process links the web engine.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6webenginewidgets6' || { echo "FAIL: the browser process's dependencies are missing"; exit 1; }
contents=$(dpkg-deb -c "$deb")
grep -q '/lib/quorvix/quorvix-browser$' <<<"$contents" || { echo "FAIL: the browser process is not in the package"; exit 1; }
grep -q '/lib/quorvix/site/default.htm$' <<<"$contents" || { echo "FAIL: the site's pages are not in the package"; exit 1; }
grep -q '/lib/quorvix/bitmaps/128.bmp$' <<<"$contents" || { echo "FAIL: the pictures are not in the package"; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq virtual-quorvix >/dev/null 2>&1 || true; rm -rf "$out"' EXIT
[ -x /usr/bin/quorvix ] || { echo "FAIL: /usr/bin/quorvix missing"; exit 1; }
[ -f /usr/share/applications/io.quorvix.VirtualQuorvix.desktop ] || { echo "FAIL: no desktop entry"; exit 1; }
files=$(dpkg -L virtual-quorvix | grep -v '^/\.$' || true)
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq virtual-quorvix >/dev/null
left=""
for f in $files; do
  [ -e "$f" ] && [ ! -d "$f" ] && left="$left $f"
done
[ -d /usr/lib/quorvix ] && left="$left /usr/lib/quorvix"
[ -z "$left" ] || { echo "FAIL: left behind:$left"; exit 1; }
echo "package installs and removes cleanly"
