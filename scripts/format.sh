#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says.
# Window definition tables are kept compact between "clang-format off" and
# "clang-format on". Usage: scripts/format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format "$f" | cmp -s - "$f" || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "These files are not formatted as .clang-format says:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "Fix them with: clang-format -i ${bad[*]}   (or scripts/format.sh --fix)" >&2
  exit 1
fi
echo "format: ${#files[@]} files checked, all formatted"
