#!/usr/bin/env bash
# The program under a window manager (openbox) with a tray, driven only by
# real clicks at screen positions and keys to whatever window has the focus:
# windows come up where their definitions place them, modal windows stay
# above their owner and take the keyboard, the flip puts the stamp on the
# clipboard, About and a pitch window go with their close buttons, the tray
# menu brings the console back, and the console's close button ends the
# program with the icon taken out.
source "$(dirname "$0")/e2e_tray_lib.sh"

start_desktop wm tray
start_program tips

# expect_origin <window> <x> <y> <what>: its inside where its definition puts it.
expect_origin() {
  [ "$(client_origin "$1")" = "$2 $3" ] || fail "$4 is at $(client_origin "$1"), not at $2 $3"
}
expect_active() {
  until_true 5 is_active "$1" || fail "$2 does not have the keyboard"
}

# The tip window at 2370, 2400 twips, with the keyboard; Enter is OK.
tip=$(wait_window 20 'Tips For Using Virtual Quorvix')
expect_origin "$tip" 158 160 "the tip window"
expect_active "$tip" "the tip window"
xdotool key Return

# The splash, modal, at 885, 465 twips above the tip window, with the
# keyboard: a key ends it at once, silently.
wait_log 20 'window: modal frmSplash'
splash=$(wait_window 10 'Emotionally, So Right; Behaviorally, So Wrong')
expect_origin "$splash" 59 31 "the splash"
until_true 5 above "$splash" "$tip" || fail "the splash is not above the tip window"
expect_active "$splash" "the splash"
xdotool key x
wait_log 5 'window: unload frmSplash'
journal sound | grep -q 'cue drum.wav' && fail "the key did not end the splash at once"

# The console at 645, 735 twips; the demonstration runs to its end.
console=$(wait_window 20 'Virtual Quorvix® ')
expect_origin "$console" 43 49 "the console"
wait_log 60 'sound: cue 0002 Yes Yes Yes Quickie.wav'
read -r _ height < <(client_size "$console")
menubar=$(( height - 482 )) # the client area is 7230 twips high

# About from the Help menu by its keys, at 75, 390 twips; its close button
# unloads it.
expect_active "$console" "the console"
xdotool key alt+h
sleep 0.5
xdotool key a
about=$(wait_window 10 'About Virtual Quorvix')
expect_origin "$about" 5 26 "the About window"
close_button "$about"
wait_log 10 'window: unload frmAbout'

# "Flip the Quorvix®": the warning, then the flight, each modal above the
# console; the flight has the keyboard, and Enter is its Paste Only.
click_in "$console" $(( 8880 / 15 + 40 )) $(( menubar + 2040 / 15 + 100 ))
wait_log 10 'window: modal frmNoBS'
warning=$(wait_window 10 'No BS Warning')
until_true 5 above "$warning" "$console" || fail "the warning is not above the console"
wait_log 10 'window: modal frmBoneflight'
flight=$(wait_window 10 'Quorvix® Locked, Loaded and Ready to Fire!')
until_true 5 above "$flight" "$console" || fail "the flight is not above the console"
expect_active "$flight" "the flight window"
wait_log 10 'sound: cue 4 Stamp.wav'
xdotool key Return
wait_log 10 'window: hide frmBoneflight'
wait_log 10 'window: modal frmFeelgood'
wait_log 15 'window: hide Form1'
until_true 5 bash -c "! xwininfo -id $console | grep -q IsViewable" || fail "the console is still shown"
xclip -selection clipboard -t image/png -o >"$QUORVIX_SERVICES_DIR/pasted.png" || fail "nothing on the clipboard"
[ "$(identify -format '%wx%h' "$QUORVIX_SERVICES_DIR/pasted.png")" = 150x125 ] || fail "the pasted picture is not 150 x 125"

# The pitch the flip ends with: its close button unloads it.
wait_log 10 'window: show frmPitch[0-9]$'
pitch=$(journal window | sed -n 's/^show \(frmPitch[0-9]\)$/\1/p' | tail -n1)
pwin=""
for ((i = 0; i < 50; i++)); do
  pwin=$(topmost_other "$console")
  [ -n "$pwin" ] && break
  sleep 0.1
done
[ -n "$pwin" ] || fail "the pitch window $pitch is not shown"
close_button "$pwin"
wait_log 10 "window: unload $pitch"

# The tray's menu by a real right click on the icon; its Restore entry by key.
until_true 10 tray_icon || fail "no icon of ours in the tray"
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
click_at $(( X + WIDTH / 2 )) $(( Y + HEIGHT / 2 )) 3
wait_log 10 'window: popup mPopupSys'
for attempt in 1 2 3 4; do
  xdotool key r
  until_true 5 bash -c "[ \$(grep -c 'window: show Form1\$' '$log') -ge 2 ]" && break
done
until_true 10 viewable "$console" || fail "Restore did not bring the console back"

# The console's close button unloads it; nothing else is loaded, so the
# program ends, taking its icon out.
close_button "$console"
wait_log 10 'window: unload Form1'
wait_log 10 'tray: tray delete'
until_true 20 bash -c "! kill -0 $qpid" || fail "the program did not end"
tray_icon >/dev/null && fail "the icon stayed in the tray"
echo "PASS"
