#!/usr/bin/env bash
# The tray icon on a real tray host: it appears with the console, a left
# click shows the big man's stamp, a right click pops up the special-stamp
# menu, "System Tray Icon Only" hides the console and Restore brings it back,
# and Quit takes the icon out before the program ends.
source "$(dirname "$0")/e2e_tray_lib.sh"

start_desktop tray
start_program

until_true 20 tray_icon || fail "no icon of ours in the tray"
icon=$(tray_icon)
[ "$(journal tray | head -n3)" = "tray add flags=1 tip=
tray modify flags=2 tip=
tray modify flags=4 tip=Left Click for InstaBone--Right Click To Restore/Quit or More Op" ] ||
  fail "the console's load did not add, then set the icon, then the tip"
eval "$(xdotool getwindowgeometry --shell "$icon")"
echo "icon $icon at $X,$Y ${WIDTH}x$HEIGHT"
cx=$((WIDTH / 2)) cy=$((HEIGHT / 2))

wait_log 30 'window: show Form1'
console=$(console_window) || fail "no console window"
eval "$(xdotool getwindowgeometry --shell "$console")"
menubar=$((HEIGHT - 482)) # the client area is 7230 twips high

# Left click: the press shows the big man's stamp; the release follows.
click_window "$icon" $cx $cy 1
wait_log 20 'tray: tray callback 1125 id=0 mouse=513'
wait_log 20 'tray: tray callback 1125 id=0 mouse=514'
wait_log 20 'window: show frmHbone'
until_true 10 xdotool search --name "^BIG MAN'S QUORvix® Loaded To PASTE BUTTON\$" ||
  fail "the big man's stamp window did not appear"
wait_log 30 'window: unload frmHbone'

# "System Tray Icon Only": the console goes, the icon stays.
click_window "$console" $((488 + 40)) $((272 + 64 + menubar)) 1
wait_log 20 'window: hide Form1'
until_true 5 bash -c "! xwininfo -id $console | grep -q IsViewable" || fail "the console is still shown"
tray_icon >/dev/null || fail "the icon went with the console"

# Right click: the menu pops up at the mouse; its Restore entry shows the console.
click_window "$icon" $cx $cy 3
wait_log 20 'tray: tray callback 1125 id=0 mouse=517'
wait_log 20 'window: popup mPopupSys'
until_true 10 bash -c "xwininfo -root -tree | grep -q '\"quorvix\": (\"quorvix\" \"quorvix\")  [0-9]*x[0-9]*+[0-9]*+[0-9]*  +[0-9]*+[0-9]*\$'" ||
  fail "no menu window"
# The menu takes the keyboard once the program is free of the cue the
# demonstration may be playing; press again if the first key came too early.
for attempt in 1 2 3 4; do
  xdotool key r
  until_true 6 bash -c "[ \$(grep -c 'window: show Form1\$' '$log') -ge 2 ]" && break
done
[ "$(journal window | grep -c '^show Form1$')" -ge 2 ] || fail "Restore did not show the console"
until_true 10 viewable "$console" || fail "the console did not come back"

# Quit: the icon goes, then the program ends.
click_window "$console" $((592 + 40)) $((360 + 32 + menubar)) 1
wait_log 30 'tray: tray delete flags=0 tip='
wait_log 30 'window: end'
until_true 20 bash -c "! kill -0 $qpid" || fail "the program did not end"
tray_icon >/dev/null && fail "the icon stayed in the tray"
echo "PASS"
