#!/usr/bin/env bash
# Flips the stamp in the running program under Xvfb: the warning, the flight
# (left with Enter once it has landed) and the feel-good window come in turn,
# the console hides, and another process reads the stamp off the clipboard.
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
# The demonstration ends with the B&W stamp and the lists greyed out.
wait_log 60 'cue 0002 Yes Yes Yes Quickie.wav'

# "Flip the Quorvix®": the tall button on the right of the console.
eval "$(xdotool getwindowgeometry --shell "$console")"
xdotool mousemove --window "$console" $(( 8880 / 15 + 40 )) $(( HEIGHT - 7230 / 15 + 2040 / 15 + 100 )) click 1

find_window 10 '^No BS Warning$' >/dev/null
flight=$(find_window 10 '^Quorvix® Locked, Loaded and Ready to Fire!$')
xdotool search --onlyvisible --name '^No BS Warning$' >/dev/null 2>&1 && fail "the warning is still up beside the flight"
wait_log 10 'cue 4 Stamp.wav'
xdotool windowfocus --sync "$flight"
xdotool key Return
find_window 10 '^You Feel Good!$' >/dev/null
wait_log 15 'hide Form1'
for ((i = 0; i < 50; i++)); do
  xdotool search --onlyvisible --name '^Virtual Quorvix® $' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Virtual Quorvix® $' >/dev/null 2>&1 && fail "the console is still visible"

# The log shows the sequence in its order.
order=$(grep -oE ': (clipboard clear|cue 00 boner boing.wav|clipboard put [^ ]+|modal frm[A-Za-z]+|cue 4 Stamp.wav|hide frmBoneflight|cue 20 Satisfied.wav|load frmPitchgen|hide Form1)$' \
  "$work/quorvix.log" | cut -c3- | sed -n '/clipboard clear/,$p' | tr '\n' '|')
expected='clipboard clear|cue 00 boner boing.wav|clipboard put 128|modal frmNoBS|modal frmBoneflight|cue 4 Stamp.wav|hide frmBoneflight|modal frmFeelgood|cue 20 Satisfied.wav|load frmPitchgen|hide Form1|'
[ "$order" = "$expected" ] || fail "sequence was: $order"

targets=$(xclip -selection clipboard -t TARGETS -o) || fail "nothing on the clipboard"
grep -qx 'image/png' <<<"$targets" || fail "no image/png on the clipboard: $targets"
xclip -selection clipboard -t image/png -o >"$work/pasted.png"
size=$(identify -format '%wx%h' "$work/pasted.png")
[ "$size" = "150x125" ] || fail "the pasted picture is $size"
cmp -s <(convert "$work/pasted.png" rgb:-) <(convert "$src/assets/bitmaps/128.bmp" rgb:-) ||
  fail "the pasted picture is not the B&W stamp"
kill -0 "$app" || fail "the program ended"
echo "flip ok: the stamp is on the clipboard and the console is hidden"
