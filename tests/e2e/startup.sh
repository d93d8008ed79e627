#!/usr/bin/env bash
# Runs the program under Xvfb with a fresh home: the tip window comes first,
# Enter presses its OK, then the splash and the console appear in turn.
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
src=${QUORVIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$src/scripts/services.sh"

work=$(mktemp -d /tmp/quorvix-e2e.XXXXXX)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  stop_services >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

start_x
start_pulse || echo "no sound server; cues stay silent" >&2

export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

# Waits up to $1 seconds for a visible window whose title matches $2.
find_window() {
  local n=$(( $1 * 10 )) id
  for ((i = 0; i < n; i++)); do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    if ! kill -0 "$app" 2>/dev/null; then echo "program ended early" >&2; return 1; fi
    sleep 0.1
  done
  echo "no window named '$2'" >&2
  return 1
}

"$bin/quorvix" >"$work/quorvix.log" 2>&1 &
app=$!

tip=$(find_window 20 '^Tips For Using Virtual Quorvix$')
echo "tip window: $tip"
if xdotool search --onlyvisible --name '^Emotionally, So Right' >/dev/null 2>&1; then
  echo "the splash came before the tip window was dismissed" >&2; exit 1
fi
# No window manager here: give the tip window the focus, then type.
xdotool windowfocus --sync "$tip"
xdotool key Return

splash=$(find_window 20 '^Emotionally, So Right; Behaviorally, So Wrong$')
echo "splash: $splash"
console=$(find_window 20 '^Virtual Quorvix® $')
echo "console: $console"
if xdotool search --onlyvisible --name '^Emotionally, So Right' >/dev/null 2>&1; then
  echo "the splash is still up beside the console" >&2; exit 1
fi
if xdotool search --onlyvisible --name '^Tips For Using' >/dev/null 2>&1; then
  echo "the tip window is still up" >&2; exit 1
fi
kill -0 "$app"
echo "start-up chain ok"
