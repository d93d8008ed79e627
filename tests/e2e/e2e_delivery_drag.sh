#!/usr/bin/env bash
# Drags the stamp out of the running program under Xvfb into another
# program's window: it receives the picture and a PNG file; the drag's end
# runs the warning and the feel-good window, hides the console and leaves
# the stamp on the clipboard.
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
src=${QUORVIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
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

"$bin/quorvix" >"$work/quorvix.log" 2>&1 &
app=$!

tip=$(find_window 20 '^Tips For Using Virtual Quorvix$')
xdotool windowfocus --sync "$tip"
xdotool key Return
console=$(find_window 30 '^Virtual Quorvix® $')
wait_log 60 'cue 0002 Yes Yes Yes Quickie.wav'

"$bin/delivery_droptarget" "$work/drop" >"$work/target.log" 2>&1 &
target=$!
for ((i = 0; i < 100; i++)); do grep -q '^ready$' "$work/target.log" && break; sleep 0.1; done
grep -q '^ready$' "$work/target.log" || fail "the drop target did not come up"

# The stamp picture (150 x 125 after the demonstration) and the target's middle.
eval "$(xdotool getwindowgeometry --shell "$console")"
menu=$(( HEIGHT - 7230 / 15 ))
x0=$(( X + 3720 / 15 + 75 )) y0=$(( Y + menu + 1800 / 15 + 62 ))
xdotool mousemove "$x0" "$y0" sleep 0.3 mousedown 3 sleep 0.2 mousemove $(( x0 + 5 )) $(( y0 + 2 )) sleep 0.1 \
  mousemove $(( x0 + 30 )) $(( y0 + 10 )) sleep 0.2 mousemove 600 400 sleep 0.2 mousemove 820 420 sleep 0.3 \
  mousemove 823 423 sleep 0.3 mouseup 3

for ((i = 0; i < 100; i++)); do grep -q '^dropped$' "$work/target.log" && break; sleep 0.1; done
grep -q '^dropped$' "$work/target.log" || fail "nothing was dropped: $(cat "$work/target.log")"
grep -qx 'format image/png' "$work/target.log" || fail "no image/png offered: $(cat "$work/target.log")"
url=$(sed -n 's/^url //p' "$work/target.log")
[ -n "$url" ] || fail "no file offered"
file=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.urlparse(sys.argv[1]).path)' "$url")
cmp -s <(convert "$file" rgb:-) <(convert "$src/assets/bitmaps/128.bmp" rgb:-) || fail "the dropped file is not the stamp"
cmp -s <(convert "$work/drop.png-data.png" rgb:-) <(convert "$src/assets/bitmaps/128.bmp" rgb:-) ||
  fail "the dropped picture is not the stamp"

wait_log 20 'hide Form1'
order=$(grep -oE ': (drag [a-z]+|clipboard clear|clipboard put [^ ]+|cue 00 boner boing.wav|picture [0-9]+|modal frm[A-Za-z]+|cue 20 Satisfied.wav|load frmPitchgen|load frmBoneflight|hide Form1)$' \
  "$work/quorvix.log" | cut -c3- | sed -n '/^drag /,$p' | tr '\n' '|')
expected='drag dropped|clipboard clear|clipboard put 128|cue 00 boner boing.wav|picture 128|modal frmNoBS|modal frmFeelgood|cue 20 Satisfied.wav|hide Form1|'
[ "$order" = "$expected" ] || fail "sequence was: $order"
xclip -selection clipboard -t image/png -o >"$work/pasted.png" || fail "nothing on the clipboard"
cmp -s <(convert "$work/pasted.png" rgb:-) <(convert "$src/assets/bitmaps/128.bmp" rgb:-) ||
  fail "the clipboard does not hold the stamp"
kill -0 "$app" || fail "the program ended"
echo "drag ok: the other program took the picture and its file"
