#!/usr/bin/env bash
# Shared by the tray's end-to-end scripts: a private X display (and tray host
# when asked), the program started without the tip window, its journal on
# stderr, and waits that give up after a while.
set -euo pipefail

: "${QUORVIX_BIN:?QUORVIX_BIN must name the folder of the built program}"
: "${QUORVIX_SOURCE:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"

source "$QUORVIX_SOURCE/scripts/services.sh"

qpid=
log=
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$log" ] && [ -f "$log" ]; then
    echo "--- journal" >&2
    tail -n 60 "$log" >&2
  fi
  exit 1
}

cleanup() {
  if [ -n "$qpid" ] && kill -0 "$qpid" 2>/dev/null; then kill "$qpid" 2>/dev/null || true; fi
  stop_services
  rm -rf "$QUORVIX_SERVICES_DIR"
}

# start_desktop [tray]: a display of our own, so that no other program's
# icons or windows get in the way of the clicks.
start_desktop() {
  trap cleanup EXIT
  start_x || fail "no X display"
  if [ "${1:-}" = tray ]; then
    start_tray
    if ! _wait_for 10 xdotool search --classname panel; then
      # trayer now and then dies at start on a loaded machine; one more try.
      echo "trayer did not come up: $(cat "$QUORVIX_SERVICES_DIR/trayer.log" 2>/dev/null)" >&2
      start_tray
      _wait_for 10 xdotool search --classname panel || fail "the tray host did not start"
    fi
  fi
}

# Starts the program straight into the console (tips switched off).
start_program() {
  export HOME="$QUORVIX_SERVICES_DIR/home"
  export XDG_CONFIG_HOME="$HOME/.config"
  mkdir -p "$XDG_CONFIG_HOME/quorvix"
  printf '[Options]\nShow%%20Tips%%20at%%20Startup=0\n' >"$XDG_CONFIG_HOME/quorvix/quorvix.ini"
  log="$QUORVIX_SERVICES_DIR/journal.log"
  QT_LOGGING_RULES="quorvix.*=true" "$QUORVIX_BIN/quorvix" 2>"$log" &
  qpid=$!
}

# wait_log <seconds> <extended regex>: waits for a journal line.
wait_log() {
  local n=$(( $1 * 10 )) i
  for ((i = 0; i < n; i++)); do
    grep -Eq -- "$2" "$log" && return 0
    sleep 0.1
  done
  fail "no journal line matching: $2"
}

# The journal lines of the given kinds ("tray", "window" ...), without the
# category prefix.
journal() { sed -n "s/^quorvix\.$1: //p" "$log"; }

# until_true <seconds> <command...>
until_true() {
  local n=$(( $1 * 10 )) i
  shift
  for ((i = 0; i < n; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The icon window of our process embedded in the tray host, if any.
tray_icon() {
  local panel w
  panel=$(xdotool search --classname panel | head -n1) || return 1
  for w in $(xwininfo -id "$panel" -tree | awk '/"quorvix"/ {print $1}'); do
    if xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $qpid\$"; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# click_window <window> <x> <y> <button>: relative to the window, raised
# first (pitch windows open over the console; there is no window manager).
click_window() {
  xdotool windowraise "$1"
  xdotool mousemove --window "$1" "$2" "$3" click "$4"
}

# The console: the top-level window of our process titled "Virtual Quorvix® ".
console_window() {
  local w
  for w in $(xdotool search --name '^Virtual Quorvix'); do
    if xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $qpid\$" && [ "$(xdotool getwindowname "$w")" = "Virtual Quorvix® " ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
