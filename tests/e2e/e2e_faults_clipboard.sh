#!/usr/bin/env bash
# Another program taking the clipboard in the middle of a flip, and Quit
# with no clipboard manager on the desktop.
source "$(dirname "$0")/e2e_faults_lib.sh"
start_x
# The flip hides the console into the notification area.
start_tray
write_setting 0

echo "-- another program takes the clipboard during a flip"
start_console
flip_button
flight=$(wait_window 15 '^Quorvix® Locked, Loaded and Ready to Fire!$')
wait_log 'clipboard put' 5
# xclip serves its text from the background until someone takes over.
printf 'mine now' | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
other=$!
on_exit kill "$other"
sleep 0.3
[ "$(xclip -selection clipboard -o)" = "mine now" ] || fail "the other program could not take the clipboard"
wait_log 'cue 4 Stamp.wav' 10
xdotool windowfocus --sync "$flight"; xdotool key Return
wait_log 'cue 20 Satisfied.wav' 15
wait_log 'hide Form1' 15
alive
# The program does not snatch the clipboard back.
[ "$(xclip -selection clipboard -o)" = "mine now" ] || fail "the other program's text was replaced"
kill "$app"; wait "$app" 2>/dev/null || true; app=""

echo "-- Quit with no clipboard manager"
: >"$log"
start_console
console_menu e c
box=$(wait_window 10 '^Locked & Loaded Bone$')
xdotool windowfocus --sync "$box"; xdotool key Return
targets=$(xclip -selection clipboard -t TARGETS -o) || fail "nothing on the clipboard after Copy"
grep -qx 'image/png' <<<"$targets" || fail "no image/png offered: $targets"
quit_button
wait_log 'cue 00010 THEEND.wav' 5
theend=$(sound_length "$bin/00010 THEEND.wav")
wait_end "$(awk -v l="$theend" 'BEGIN { print int(l) + 5 }')"
[ "$end_status" = 0 ] || fail "the program ended with status $end_status"
# Nobody took the picture over: it went with the program.
if xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'image/png'; then
  fail "a picture is still offered with no program to serve it"
fi
expect_setting 0
echo "clipboard faults survived"
