#!/usr/bin/env bash
# A broken picture among the assets fails the build: the header check that
# assets/CMakeLists.txt runs passes every real bitmap and stops at a
# truncated, mislabelled or nonsensical one.
set -euo pipefail
src=${QUORVIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
check="$src/assets/CheckBitmaps.cmake"
work=$(mktemp -d /tmp/quorvix-bitmaps.XXXXXX)
trap 'rm -rf "$work"' EXIT

real=$(ls "$src"/assets/bitmaps/*.bmp "$src"/assets/pictures/*.bmp | tr '\n' ';')
cmake -DBITMAPS="$real" -P "$check" || { echo "FAIL: a real bitmap was refused" >&2; exit 1; }

good="$src/assets/bitmaps/128.bmp"
head -c 1000 "$good" >"$work/truncated.bmp"
cp "$good" "$work/signature.bmp"; printf 'PK' | dd of="$work/signature.bmp" bs=1 conv=notrunc 2>/dev/null
cp "$good" "$work/depth.bmp"; printf '\x07\x00' | dd of="$work/depth.bmp" bs=1 seek=28 conv=notrunc 2>/dev/null
cp "$good" "$work/offset.bmp"; printf '\xff\xff\xff\x00' | dd of="$work/offset.bmp" bs=1 seek=10 conv=notrunc 2>/dev/null
: >"$work/empty.bmp"
for broken in truncated signature depth offset empty; do
  if out=$(cmake -DBITMAPS="$work/$broken.bmp" -P "$check" 2>&1); then
    echo "FAIL: the $broken bitmap passed the check" >&2; exit 1
  fi
  grep -q "broken bitmap\|too short" <<<"$out" || { echo "FAIL: $out" >&2; exit 1; }
  echo "$broken: refused"
done
echo "broken pictures fail the build"
