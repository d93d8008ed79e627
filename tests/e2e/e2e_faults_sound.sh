#!/usr/bin/env bash
# The sound server missing, then stopping in the middle of a cue: cues go
# silent but keep their length, and the program goes on.
source "$(dirname "$0")/e2e_faults_lib.sh"
start_x
whistle=$(sound_length "$bin/92 Whistle.wav")
short=$(awk -v l="$whistle" 'BEGIN { print l - 0.15 }')

echo "-- no sound server"
write_setting 1
launch
tip=$(wait_window 20 '^Tips For Using Virtual Quorvix$')
wait_log 'quorvix.sound: no sound server' 5
expect_gap 'cue 92 Whistle.wav' 'show frmTip' "$short"
xdotool windowfocus --sync "$tip"; xdotool key Return
wait_window 20 '^Virtual Quorvix® $' >/dev/null
alive; expect_setting 1
kill "$app"; wait "$app" 2>/dev/null || true; app=""

echo "-- the sound server stops mid-cue"
unset PULSE_SERVER
start_pulse || fail "no sound server to stop"
: >"$log"
launch
wait_log 'cue 92 Whistle.wav' 20
sleep 0.3
stop_pulse
tip=$(wait_window 20 '^Tips For Using Virtual Quorvix$')
wait_log 'quorvix.sound: playback failed' 5
expect_gap 'cue 92 Whistle.wav' 'show frmTip' "$short"
# The next cue finds no server at all.
xdotool windowfocus --sync "$tip"; xdotool key alt+n
wait_log 'cue 0001 ANVIL.wav' 5
wait_log 'quorvix.sound: no sound server' 5
xdotool key Return
wait_window 20 '^Virtual Quorvix® $' >/dev/null
alive; expect_setting 1
echo "sound faults survived"
