#!/usr/bin/env bash
# Resident memory of the real program over many flips, each driven from
# outside as a user does it: the tray icon's menu brings the console back,
# a click on "Flip the Quorvix®" flips, Enter leaves the flight, and the
# sales pitch that follows is closed with its close button. Everything runs
# on services of its own (Xvfb, a PulseAudio null sink with a low-latency
# stream, trayer) in a private folder; they are stopped by their PIDs.
#
#   bench/flips_rss.sh [BIN_DIR] [FLIPS] [OUT.tsv]
#
# Prints one line per flip, "flip <n> <VmRSS kB>", and a summary with the
# growth from flip 20 to the last one. MALLOC_ARENA_MAX and the like pass
# through to the program. QUORVIX_PASTES is how many times another process
# reads the stamp after each flip (1); QUORVIX_PITCHES=keep leaves every
# pitch open (at most one window of each); QUORVIX_WRAP (for example
# "heaptrack -o file") runs the program under a tool.
set -euo pipefail

bin=$(cd "${1:-build/bin}" && pwd)
flips=${2:-200}
out=${3:-}
[ -x "$bin/quorvix" ] || { echo "no program at $bin/quorvix" >&2; exit 2; }

work=$(mktemp -d /tmp/quorvix-flips.XXXXXX)
pids=()
app=""
cleanup() {
  local i
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() { # seconds, command...
  local n=$(($1 * 10)) i
  shift
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# ---------------------------------------------------------------- services
: >"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display" | tr -d '[:space:]')"
wait_for 10 xdpyinfo || { echo "no X display" >&2; exit 1; }

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pulseaudio --system=false --daemonize=no --exit-idle-time=-1 -n \
  --load=module-null-sink --load=module-native-protocol-unix \
  --log-target=file:"$work/pulse.log" >/dev/null 2>&1 &
pids+=($!)
wait_for 10 pactl info || { echo "PulseAudio did not start" >&2; exit 1; }
# The null sink idles at a long latency; a silent low-latency stream keeps a
# cue blocking for its real length.
pacat --playback --raw --latency-msec=20 </dev/zero >/dev/null 2>&1 &
pids+=($!)

trayer --edge top --align right --widthtype pixel --width 200 --height 32 >"$work/trayer.log" 2>&1 &
pids+=($!)
wait_for 10 xdotool search --classname panel || true

# ---------------------------------------------------------------- helpers
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
log="$work/quorvix.log"

fail() {
  echo "FAIL: $*" >&2
  tail -n 30 "$log" >&2
  exit 1
}

# The number of log lines matching $1.
count() { grep -c -- "$1" "$log" || true; }

# Waits up to $1 seconds until the log has at least $3 lines matching $2.
wait_count() {
  local n=$(($1 * 10)) i
  for ((i = 0; i < n; i++)); do
    [ "$(count "$2")" -ge "$3" ] && return 0
    kill -0 "$app" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
  fail "the log never had $3 lines with '$2'"
}

find_window() { # seconds, title pattern
  local n=$(($1 * 10)) i id
  for ((i = 0; i < n; i++)); do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window named '$2'"
}

# What a window manager sends when the close button is clicked.
close_window() {
  python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
w = int(sys.argv[1])
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = w
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, w, 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
EOF
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# ---------------------------------------------------------------- the program
export QT_LOGGING_RULES="quorvix.window=true;quorvix.sound=true;quorvix.tray=true"
${QUORVIX_WRAP:-} "$bin/quorvix" >"$log" 2>&1 &
app=$!
if [ -n "${QUORVIX_WRAP:-}" ]; then
  # The wrapper's child is the program.
  wait_for 30 pgrep -P "$app" -x quorvix || fail "no program under the wrapper"
  prog=$(pgrep -P "$app" -x quorvix | head -1)
else
  prog=$app
fi

tip=$(find_window 60 '^Tips For Using Virtual Quorvix$')
xdotool windowfocus --sync "$tip" key Return
console=$(find_window 60 '^Virtual Quorvix® $')
wait_count 90 'cue 0002 Yes Yes Yes Quickie.wav' 1
# The program's visible windows, "small" (the tray icon) or "large" ones.
visible() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$prog" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null || echo WIDTH=0 HEIGHT=0)"
    [ "$WIDTH" -gt 0 ] || continue
    if [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ]; then
      [ "$1" = small ] && echo "$w"
    else
      [ "$1" = large ] && echo "$w"
    fi
  done
  return 0
}
find_icon() {
  local i w
  for ((i = 0; i < 50; i++)); do
    w=$(visible small | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  fail "no tray icon"
}
icon=$(find_icon)
sleep 1
echo "rest $(rss_kb "$prog")"
[ -n "$out" ] && echo -e "flip\trss_kb" >"$out"

start=$(date +%s)
for ((n = 1; n <= flips; n++)); do
  if [ "$n" -gt 1 ]; then
    # Right click on the tray icon, then the menu's first entry: the
    # console comes back.
    icon=$(find_icon)
    xdotool mousemove --window "$icon" 8 8 click 3
    wait_count 10 'popup mPopupSys' $((n - 1))
    sleep 0.3
    xdotool key Down Return
    wait_count 10 'show Form1' "$n"
    console=$(find_window 10 '^Virtual Quorvix® $')
  fi
  # "Flip the Quorvix®": 8880, 2040 twips, 1215 x 3015.
  xdotool mousemove --window "$console" 632 236 click 1
  flight=$(find_window 20 '^Quorvix® Locked, Loaded and Ready to Fire!$')
  wait_count 20 'cue 4 Stamp.wav' "$n"
  xdotool windowfocus --sync "$flight" key Return
  wait_count 20 'hide Form1' "$n"
  wait_count 20 'unload frmPitchgen' "$n"
  # The pitch on show: the one visible window of the program left.
  if [ "${QUORVIX_PITCHES:-close}" != keep ]; then
    pitch=""
    for ((i = 0; i < 50; i++)); do
      pitch=$(visible large | head -1)
      [ -n "$pitch" ] && break
      sleep 0.1
    done
    [ -n "$pitch" ] || fail "no pitch window after flip $n"
    close_window "$pitch"
    for ((i = 0; i < 50; i++)); do
      [ -z "$(visible large)" ] && break
      sleep 0.1
    done
  fi
  # The user pastes the stamp into the waiting application: another
  # process reads it off the clipboard.
  for ((i = 0; i < ${QUORVIX_PASTES:-1}; i++)); do
    xclip -selection clipboard -t image/png -o >"$work/pasted.png" || fail "nothing to paste after flip $n"
  done
  [ -s "$work/pasted.png" ] || [ "${QUORVIX_PASTES:-1}" -eq 0 ] || fail "an empty paste after flip $n"
  sleep 0.5
  kb=$(rss_kb "$prog")
  echo "flip $n $kb"
  [ -n "$out" ] && echo -e "$n\t$kb" >>"$out"
  [ "$n" -eq 20 ] && at20=$kb
done
took=$(($(date +%s) - start))
last=$(rss_kb "$prog")
if [ -n "${at20:-}" ]; then
  awk -v a="$at20" -v b="$last" -v n="$flips" -v t="$took" 'BEGIN {
    printf "summary: flip 20 %.1f MB, flip %d %.1f MB, growth %+.2f %% (%+.1f kB per flip), %d s\n",
      a / 1024, n, b / 1024, (b - a) * 100 / a, (b - a) / (n - 20), t }'
fi
