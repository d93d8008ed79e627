#!/usr/bin/env bash
# Shared by the delivery scripts: a private X display and sound server, a
# fresh home, the program started and brought past its tip window to the
# end of the demonstration, and waits that give up after a while. Source it;
# it cleans up on exit (a script may set `target` to one more process to end).
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
src=${QUORVIX_SOURCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
source "$src/scripts/services.sh"

work=$(mktemp -d /tmp/quorvix-e2e.XXXXXX)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "${target:-}" ] && kill "$target" 2>/dev/null || true
  stop_services >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

start_x
start_pulse || echo "no sound server; cues stay silent" >&2
# A notification area, so that a delivery hides the console rather than
# minimising it.
start_tray

export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
export QT_LOGGING_RULES="quorvix.window=true;quorvix.clipboard=true;quorvix.sound=true"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

fail() { echo "FAIL: $*" >&2; echo "--- program log" >&2; cat "$work/quorvix.log" >&2; exit 1; }

# Waits up to $1 seconds for a visible window whose title matches $2.
find_window() {
  local n=$(( $1 * 10 )) id
  for ((i = 0; i < n; i++)); do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$app" 2>/dev/null || fail "program ended early"
    sleep 0.1
  done
  fail "no window named '$2'"
}

# Waits up to $1 seconds until the program has logged a line matching $2.
wait_log() {
  local n=$(( $1 * 10 ))
  for ((i = 0; i < n; i++)); do
    grep -q -- "$2" "$work/quorvix.log" && return 0
    sleep 0.1
  done
  fail "the program never logged '$2'"
}

# Its temporary files (the dragged stamp's) in our folder: a program ended
# by a signal leaves them behind.
mkdir -p "$work/tmp"
TMPDIR="$work/tmp" "$bin/quorvix" >"$work/quorvix.log" 2>&1 &
app=$!

tip=$(find_window 20 '^Tips For Using Virtual Quorvix$')
xdotool windowfocus --sync "$tip"
xdotool key Return
console=$(find_window 30 '^Virtual Quorvix® $')
# The demonstration ends with the B&W stamp and the lists greyed out.
wait_log 60 'cue 0002 Yes Yes Yes Quickie.wav'
