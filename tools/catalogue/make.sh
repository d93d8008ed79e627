#!/bin/sh
# Regenerates the stamp catalogue bitmaps, the icon family, the splash logo
# and the tip-window hand, then checks their formats.
# Needs python3, rsvg-convert and the fonts Blankenburg_UNZ1A, C059, DejaVu.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$root"/assets/bitmaps/*.bmp
python3 "$here/gen.py" "$root" "$work"
python3 "$here/check.py" "$root"
