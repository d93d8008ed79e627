#!/usr/bin/env bash
# Shared steps of the fault scripts: a private X display and services
# folder, a fresh home, the program run with its log categories on and
# timestamps, and checks on what it logged. Source it; it cleans up on exit.
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
src=${QUORVIX_SOURCE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
work=$(mktemp -d /tmp/quorvix-faults.XXXXXX)
source "$src/scripts/services.sh"

app=""
cleanup_steps=()
faults_cleanup() {
  local step
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  for step in "${cleanup_steps[@]}"; do eval "$step" >/dev/null 2>&1 || true; done
  stop_services >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap faults_cleanup EXIT
on_exit() { cleanup_steps+=("$*"); }

export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/quorvix"
# No sound server unless a script starts one, and no printer either.
export XDG_RUNTIME_DIR="$work/runtime" PULSE_SERVER="unix:$work/no-sound-server"
export CUPS_SERVER="$work/no-print-server.sock"
unset PRINTER LPDEST
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
ini="$XDG_CONFIG_HOME/quorvix/quorvix.ini"
log="$work/quorvix.log"

fail() { echo "FAIL: $*" >&2; echo "--- program log" >&2; cat "$log" >&2 2>/dev/null || true; exit 1; }

# The program's own folder copied, so that a script can take files away.
private_bin() { cp -r "$bin" "$work/bin"; bin="$work/bin"; }

# The one stored setting, written before the run and checked after it.
write_setting() { printf '[Options]\nShow%%20Tips%%20at%%20Startup=%s\n' "$1" >"$ini"; }
setting() { sed -n 's/^Show%20Tips%20at%20Startup=//p' "$ini" 2>/dev/null; }
expect_setting() { [ "$(setting)" = "$1" ] || fail "the setting is '$(setting)', not '$1'"; }

launch() {
  # Its temporary files in our folder: a program ended by a signal leaves
  # them behind.
  mkdir -p "$work/tmp"
  TMPDIR="$work/tmp" QT_LOGGING_RULES="quorvix.*=true" QT_MESSAGE_PATTERN='%{time process} %{category}: %{message}' \
    "$bin/quorvix" >"$log" 2>&1 &
  app=$!
}
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended"; }

# Waits up to $2 seconds for a log line matching $1 (extended regex).
wait_log() {
  local n=$(( $2 * 10 ))
  for ((i = 0; i < n; i++)); do
    grep -Eq -- "$1" "$log" 2>/dev/null && return 0
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no log line '$1' within $2 s"
}
# Seconds since start of the first log line matching $1.
log_time() { grep -Em1 -- "$1" "$log" | awk '{print $1}'; }
# Fails unless the event $2 came at least $3 seconds after the event $1.
expect_gap() {
  local a b
  a=$(log_time "$1"); b=$(log_time "$2")
  [ -n "$a" ] && [ -n "$b" ] || fail "missing '$1' or '$2' in the log"
  awk -v a="$a" -v b="$b" -v g="$3" 'BEGIN { exit !(b - a >= g) }' \
    || fail "'$2' came $(awk -v a="$a" -v b="$b" 'BEGIN{print b-a}') s after '$1', expected at least $3 s"
}
# Waits up to $1 seconds for a visible window whose title matches $2.
wait_window() {
  local n=$(( $1 * 10 )) id
  for ((i = 0; i < n; i++)); do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for window '$2'"
    sleep 0.1
  done
  fail "no window '$2' within $1 s"
}
# Waits up to $1 seconds for the program to end by itself; its exit status
# goes to end_status.
end_status=""
wait_end() {
  local n=$(( $1 * 10 ))
  for ((i = 0; i < n; i++)); do
    if ! kill -0 "$app" 2>/dev/null; then
      end_status=0; wait "$app" || end_status=$?; app=""; return 0
    fi
    sleep 0.1
  done
  fail "the program did not end within $1 s"
}
# Length in seconds of a sound file.
sound_length() { python3 -c 'import sys,wave; w=wave.open(sys.argv[1]); print(w.getnframes()/w.getframerate())' "$1"; }

# The console, with the tips off so it comes straight after the splash.
console_id=""
start_console() {
  launch
  console_id=$(wait_window 30 '^Virtual Quorvix® $')
}
# A click at x, y pixels inside the console (its menu bar included).
click_console() { xdotool mousemove --window "$console_id" "$1" "$2" click 1; }
flip_button() { click_console 632 254; }
quit_button() { click_console 632 410; }
tray_only_button() { click_console 527 354; }
# Opens a console menu by its accelerator and picks an entry by its key.
console_menu() {
  xdotool windowfocus --sync "$console_id" 2>/dev/null || true
  xdotool key --window "$console_id" "alt+$1"; sleep 0.3; xdotool key "$2"
}
