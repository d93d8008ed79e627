#!/usr/bin/env bash
# No tray host when the program starts, one appearing later: first "System
# Tray Icon Only" minimises the console (there is nowhere to hide it), then
# the icon shows up in the new tray and the same button hides the console.
source "$(dirname "$0")/e2e_faults_lib.sh"
start_x
write_setting 0
start_console
tray_only_button
wait_log 'quorvix.window: state Form1 minimized' 10
grep -q 'quorvix.window: hide Form1' "$log" && fail "the console was hidden with no tray to bring it back"
# The user gets it back from the task bar; here it is mapped again.
xdotool windowmap --sync "$console_id"
xdotool search --onlyvisible --name '^Virtual Quorvix® $' >/dev/null || fail "the console cannot be restored"

start_tray
icon=""
for ((i = 0; i < 100; i++)); do
  [ -n "$icon" ] && break
  panel=$(xdotool search --classname panel 2>/dev/null | head -1 || true)
  [ -n "$panel" ] && icon=$(xwininfo -id "$panel" -tree 2>/dev/null | awk '/"quorvix"/ {print $1; exit}')
  sleep 0.1
done
[ -n "$icon" ] || fail "the icon never came into the tray that appeared"
tray_only_button
wait_log 'quorvix.window: hide Form1' 10
alive; expect_setting 0
echo "tray fault survived"
