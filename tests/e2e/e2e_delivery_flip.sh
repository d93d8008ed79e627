#!/usr/bin/env bash
# Flips the stamp in the running program under Xvfb: the warning, the flight
# (left with Enter once it has landed) and the feel-good window come in turn,
# the console hides, and another process reads the stamp off the clipboard.
source "$(dirname "$0")/e2e_delivery_lib.sh"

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
