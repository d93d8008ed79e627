#!/usr/bin/env bash
# A Wayland session: weston with XWayland. The program, started with no
# platform chosen, runs through XWayland; it starts up, a flip by clicks
# puts the stamp on the clipboard, where an X client reads it, and Quit ends
# it. Weston runs in a window of a private X server so that it has a seat;
# a window manager of our own is not needed, weston is one;
# the clicks go to XWayland (a headless weston has no pointer, and XWayland
# fails on a click there).
source "$(dirname "$0")/e2e_tray_lib.sh"

trap cleanup EXIT
start_x || fail "no X display"
host=$DISPLAY
# The compositor's sockets in a runtime folder of our own.
export XDG_RUNTIME_DIR="$QUORVIX_SERVICES_DIR/wayland"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --use-pixman --xwayland --socket=wl-quorvix --width=1280 --height=1024 \
  --idle-time=0 --log="$QUORVIX_SERVICES_DIR/weston.log" >/dev/null 2>&1 &
_pids+=($!)
until_true 15 grep -q 'xserver listening on display' "$QUORVIX_SERVICES_DIR/weston.log" ||
  fail "weston did not start: $(tail -n 20 "$QUORVIX_SERVICES_DIR/weston.log")"
export WAYLAND_DISPLAY=wl-quorvix XDG_SESSION_TYPE=wayland
export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$QUORVIX_SERVICES_DIR/weston.log" | tail -n1)
unset QT_QPA_PLATFORM
echo "wayland $WAYLAND_DISPLAY, XWayland $DISPLAY, in X display $host"

start_program
wait_log 30 'window: show Form1'
grep -q 'Could not load the Qt platform plugin\|could not connect to display' "$log" && fail "no platform"
console=$(wait_window 20 'Virtual Quorvix® ') || fail "the console is not an X window on XWayland"
wait_log 60 'sound: cue 0002 Yes Yes Yes Quickie.wav'

# "Flip the Quorvix®" by a click. (Weston places the flight window elsewhere
# than XWayland believes and gives it no keyboard, so the flight is left.)
read -r _ height < <(client_size "$console")
menubar=$(( height - 482 ))
click_in "$console" $(( 8880 / 15 + 40 )) $(( menubar + 2040 / 15 + 100 ))
# The stamp is on the clipboard before the flight comes up.
wait_log 10 'window: modal frmBoneflight'
xclip -selection clipboard -t image/png -o >"$QUORVIX_SERVICES_DIR/pasted.png" || fail "nothing on the clipboard"
[ "$(identify -format '%wx%h' "$QUORVIX_SERVICES_DIR/pasted.png")" = 150x125 ] ||
  fail "the pasted picture is not 150 x 125"

# (wl-paste, a Wayland client, sees nothing on weston's clipboard: see the
# README's desktop notes.)
kill "$qpid"; wait "$qpid" 2>/dev/null || true

# Once more, and Quit: the program ends.
start_program
console=$(wait_window 30 'Virtual Quorvix® ')
read -r _ height < <(client_size "$console")
menubar=$(( height - 482 ))
click_in "$console" $(( 8880 / 15 + 40 )) $(( menubar + 5400 / 15 + 30 ))
wait_log 20 'window: end'
until_true 20 bash -c "! kill -0 $qpid" || fail "Quit did not end the program"
status=0; wait "$qpid" || status=$?
[ $status -eq 0 ] || fail "the program ended with status $status"
qpid=""
echo "PASS"
