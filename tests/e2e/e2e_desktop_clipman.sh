#!/usr/bin/env bash
# A stamp copied before Exit can still be pasted when a clipboard manager
# that keeps pictures runs (xfce4-clipman); without one it goes with the
# program.
source "$(dirname "$0")/e2e_tray_lib.sh"

start_desktop wm
start_dbus || fail "no session bus"
# The stamp a catalogue choice makes: the B&W one the demonstration ends on.
stamp="$QUORVIX_SOURCE/assets/bitmaps/128.bmp"

# copy_then_exit: Edit > Copy, OK on its message, then File > Exit, all by
# keys to the focused window.
copy_then_exit() {
  start_program
  console=$(wait_window 30 'Virtual Quorvix® ')
  wait_log 60 'sound: cue 0002 Yes Yes Yes Quickie.wav'
  until_true 5 is_active "$console" || fail "the console does not have the keyboard"
  xdotool key alt+e; sleep 0.5; xdotool key c
  wait_log 10 'clipboard: clipboard put'
  box=$(wait_window 10 'Locked & Loaded Bone')
  until_true 5 is_active "$box" || fail "the message does not have the keyboard"
  xdotool key Return
  until_true 5 is_active "$console" || fail "the console did not get the keyboard back"
  xdotool key alt+f; sleep 0.5; xdotool key x
  until_true 20 bash -c "! kill -0 $qpid" || fail "Exit did not end the program"
  qpid=""
}

echo "-- no clipboard manager: the stamp goes with the program"
copy_then_exit
sleep 0.5
xclip -selection clipboard -t TARGETS -o >/dev/null 2>&1 && fail "something kept the clipboard without a manager"

echo "-- xfce4-clipman"
home="$QUORVIX_SERVICES_DIR/clipman-home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" \
  xfce4-clipman >"$QUORVIX_SERVICES_DIR/clipman.log" 2>&1 &
_pids+=($!)
until_true 10 xclip -selection CLIPBOARD_MANAGER -o -t TARGETS ||
  until_true 10 bash -c "xwininfo -root -tree | grep -q xfce4-clipman" || fail "the clipboard manager did not start"
copy_then_exit
until_true 5 xclip -selection clipboard -t TARGETS -o || fail "the stamp did not survive Exit"
xclip -selection clipboard -t image/png -o >"$QUORVIX_SERVICES_DIR/kept.png" || fail "no image/png kept"
cmp -s <(convert "$QUORVIX_SERVICES_DIR/kept.png" rgb:-) <(convert "$stamp" rgb:-) || fail "the kept picture is not the stamp"
echo "PASS"
