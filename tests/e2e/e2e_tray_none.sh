#!/usr/bin/env bash
# A desktop without a tray: "System Tray Icon Only" minimises the console
# instead of hiding it, so that the user can still get it back.
source "$(dirname "$0")/e2e_tray_lib.sh"

start_desktop
start_program

wait_log 30 'window: show Form1'
console=$(console_window) || fail "no console window"
eval "$(xdotool getwindowgeometry --shell "$console")"
menubar=$((HEIGHT - 482)) # the client area is 7230 twips high

click_window "$console" $((488 + 40)) $((272 + 64 + menubar)) 1
wait_log 20 'window: state Form1 minimized'
journal window | grep -q '^hide Form1$' && fail "the console was hidden with no tray to bring it back"

# Quit still ends it, taking out the icon that never showed.
click_window "$console" $((592 + 40)) $((360 + 32 + menubar)) 1
wait_log 30 'tray: tray delete flags=0 tip='
until_true 20 bash -c "! kill -0 $qpid" || fail "the program did not end"
echo "PASS"
