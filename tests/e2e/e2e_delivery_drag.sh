#!/usr/bin/env bash
# Drags the stamp out of the running program under Xvfb into another
# program's window: it receives the picture and a PNG file; the drag's end
# runs the warning and the feel-good window, hides the console and leaves
# the stamp on the clipboard.
source "$(dirname "$0")/e2e_delivery_lib.sh"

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
