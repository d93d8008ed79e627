#!/bin/sh
# Regenerates every window picture and toolbar icon, then checks them.
# Needs python3, rsvg-convert, ImageMagick and the fonts DejaVu,
# "Goudy Bookletter 1911" and Blankenburg_UNZ1A.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
python3 "$here/gen.py" "$root/assets" "$@"
python3 "$here/check.py" "$root/assets"
