#!/usr/bin/env bash
# Shared by the tray's end-to-end scripts: a private X display (and tray host
# when asked), the program started without the tip window, its journal on
# stderr, and waits that give up after a while.
set -Eeuo pipefail
# A command that stops the script through set -e says which one it was.
trap 'echo "FAIL: stopped at ${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND (status $?)" >&2' ERR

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
  stop_services # also removes the services folder, home and journal included
}

# start_desktop [tray] [wm] [sni]: a display of our own, so that no other
# program's icons or windows get in the way of the clicks; with a window
# manager (openbox), an XEmbed tray (trayer) and/or a StatusNotifierItem tray
# on a session bus of our own.
start_desktop() {
  trap cleanup EXIT
  start_x || fail "no X display"
  local want
  for want in "$@"; do
    case "$want" in
      wm) start_wm || fail "the window manager did not start" ;;
      sni) start_sni || fail "the StatusNotifierItem tray did not start" ;;
      tray)
        start_tray
        if ! _wait_for 10 xdotool search --classname panel; then
          # trayer now and then dies at start on a loaded machine; one more try.
          echo "trayer did not come up: $(cat "$QUORVIX_SERVICES_DIR/trayer.log" 2>/dev/null)" >&2
          start_tray
          _wait_for 10 xdotool search --classname panel || fail "the tray host did not start"
        fi
        ;;
    esac
  done
}

# Starts the program straight into the console (tips switched off), or with
# its tip window first when given "tips".
start_program() {
  export HOME="$QUORVIX_SERVICES_DIR/home"
  export XDG_CONFIG_HOME="$HOME/.config"
  mkdir -p "$XDG_CONFIG_HOME/quorvix"
  printf '[Options]\nShow%%20Tips%%20at%%20Startup=%s\n' "$([ "${1:-}" = tips ] && echo 1 || echo 0)" \
    >"$XDG_CONFIG_HOME/quorvix/quorvix.ini"
  log="$QUORVIX_SERVICES_DIR/journal.log"
  # Its temporary files in our folder: a program ended by a signal leaves
  # them behind.
  mkdir -p "$QUORVIX_SERVICES_DIR/tmp"
  TMPDIR="$QUORVIX_SERVICES_DIR/tmp" QT_LOGGING_RULES="quorvix.*=true" "$QUORVIX_BIN/quorvix" 2>"$log" &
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

viewable() { [[ $(xwininfo -id "$1") == *'Map State: IsViewable'* ]]; }

# The top-level window of our process with exactly this title.
window_titled() {
  local w
  for w in $(xdotool search --name "$1" 2>/dev/null); do
    if xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $qpid\$" && [ "$(xdotool getwindowname "$w")" = "$1" ] && viewable "$w"; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# wait_window <seconds> <title>: the window, once it is shown.
wait_window() {
  local n=$(( $1 * 10 )) i
  for ((i = 0; i < n; i++)); do
    window_titled "$2" && return 0
    kill -0 "$qpid" 2>/dev/null || fail "the program ended while waiting for '$2'"
    sleep 0.1
  done
  fail "no window '$2' within $1 s"
}

# The screen position of a window's inside (its client area): "X Y".
client_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
client_size() { xwininfo -id "$1" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}'; }

# The window manager's active window, as a decimal id.
active_window() { xprop -root _NET_ACTIVE_WINDOW | awk '{printf "%d\n", $NF}'; }

# click_at <x> <y> [button]: a real click at a screen position, to whatever
# window is there.
click_at() { xdotool mousemove --sync "$1" "$2" click "${3:-1}"; }

# click_in <window> <x> <y> [button]: a real click at a position inside a
# window's client area, given in pixels.
click_in() {
  local o
  o=($(client_origin "$1"))
  click_at $(( o[0] + $2 )) $(( o[1] + $3 )) "${4:-1}"
}

# The client windows the window manager stacks, bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{for (i = 5; i <= NF; i++) printf "%d\n", $i}'; }
# The windows of our process the window manager manages, bottom to top.
managed_windows() {
  local w
  for w in $(stacking); do
    xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $qpid\$" && echo "$w"
  done
  return 0
}
# topmost_other <window>: the topmost viewable window of our process other
# than this one, or nothing.
topmost_other() {
  local w top=""
  for w in $(managed_windows); do
    if [ "$w" != "$1" ] && viewable "$w" 2>/dev/null; then top=$w; fi
  done
  [ -z "$top" ] || echo "$top"
}
# is_active <window>: the window manager's active window is this one.
is_active() { [ "$(active_window)" = "$1" ]; }
# above <a> <b>: window a is stacked above window b.
above() { stacking | awk -v a="$1" -v b="$2" '$1 == a {ia = NR} $1 == b {ib = NR} END {exit !(ia > ib && ib)}'; }

# close_button <window>: a real click on the close button of the window
# manager's title bar, the rightmost button, ten pixels in from the inside's
# right edge and above its top.
close_button() {
  local o s
  o=($(client_origin "$1")) s=($(client_size "$1"))
  click_at $(( o[0] + s[0] - 10 )) $(( o[1] - 10 ))
}
