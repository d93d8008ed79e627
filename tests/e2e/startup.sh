#!/usr/bin/env bash
# Runs the program under Xvfb with a fresh home: the tip window comes first,
# Enter presses its OK, then the splash and the console appear in turn.
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
work=$(mktemp -d /tmp/quorvix-e2e.XXXXXX)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  if declare -F stop_services >/dev/null; then stop_services; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "failed at line $LINENO; program output:" >&2; cat "$work/quorvix.log" >&2 || true' ERR

# A display of our own that no other test shares: Xvfb picks a free number
# and tells it through -displayfd. No sound server: cues stay silent but keep
# their length.
# Xvfb through the shared start-up, which keeps simultaneous servers apart.
source "${QUORVIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}/scripts/services.sh"
start_x
export PULSE_SERVER=unix:/nonexistent/quorvix-e2e # no autospawned daemon
echo "display $DISPLAY"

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
# No window manager here: give the tip window the focus, then type. The
# window may be mapped a moment before it can take the focus.
for ((i = 0; i < 50; i++)); do
  xdotool windowfocus "$tip" 2>/dev/null || { sleep 0.1; continue; }
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$tip" ] && break
  sleep 0.1
done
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
