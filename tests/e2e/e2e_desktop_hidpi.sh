#!/usr/bin/env bash
# A doubled scale under a window manager, as a desktop sets it (Xft.dpi 192)
# and as a user forces it (QT_SCALE_FACTOR=2 at 96 dpi; the two together
# multiply to 4):
# every window keeps its layout at twice its size, the stamp is drawn at
# twice its size and whole, and the clipboard still gets the picture at its
# natural 150 x 125 pixels. Shots of the console, the flight window and the
# pitch that follows are left in the build folder (hidpi-*.png) to look at.
source "$(dirname "$0")/e2e_tray_lib.sh"

trap cleanup EXIT
start_x 2560x2048x24 || fail "no X display"
start_wm || fail "the window manager did not start"
shots=$PWD
stamp="$QUORVIX_SOURCE/assets/bitmaps/128.bmp"

expect_size() { # window w h what
  [ "$(client_size "$1")" = "$2 $3" ] || fail "$4 is $(client_size "$1") pixels, not $2 x $3"
}
shot() { # window name
  local o s
  o=($(client_origin "$1")) s=($(client_size "$1"))
  import -window root -crop "${s[0]}x${s[1]}+${o[0]}+${o[1]}" +repage "$shots/hidpi-$2.png"
}

# run_scaled <name>: one run of the program at the doubled scale.
run_scaled() {
  local name=$1 i
  start_program
  console=$(wait_window 30 'Virtual Quorvix® ')
  wait_log 60 'sound: cue 0002 Yes Yes Yes Quickie.wav'
  read -r width height < <(client_size "$console")
  menubar=$(( height - 2 * 482 ))
  [ "$width" = 1410 ] || fail "the console is $width pixels wide, not 1410"
  [ "$(client_origin "$console")" = "86 98" ] || fail "the console is at $(client_origin "$console"), not 86 98"

  # The stamp box at 3720, 1800 twips holds the stamp at twice its size,
  # inside its border (the screen catches up once the last cue has played).
  drawn_whole() {
    local o n
    o=($(client_origin "$console"))
    import -window root -crop "316x266+$(( o[0] + 2 * 3720 / 15 ))+$(( o[1] + menubar + 2 * 1800 / 15 ))" \
      +repage "$QUORVIX_SERVICES_DIR/box.png"
    # Somewhere inside the box and its border: the doubled stamp, whole.
    n=$(compare -metric RMSE -subimage-search "$QUORVIX_SERVICES_DIR/box.png" "$QUORVIX_SERVICES_DIR/doubled.png" \
      null: 2>&1 | tail -n1 || true)
    echo "$n" >"$QUORVIX_SERVICES_DIR/differ"
    awk -v n="$n" 'BEGIN { split(n, a, /[()]/); exit !(a[2] != "" && a[2] + 0 < 0.05) }'
  }
  convert "$stamp" -sample 200% "$QUORVIX_SERVICES_DIR/doubled.png"
  until_true 10 drawn_whole ||
    fail "the stamp is not drawn whole at twice its size (best match: $(cat "$QUORVIX_SERVICES_DIR/differ"))"
  shot "$console" "$name-console"

  # The flip: the flight at twice its size; the stamp on the clipboard at its
  # natural size.
  click_in "$console" $(( 2 * 8880 / 15 + 80 )) $(( menubar + 2 * 2040 / 15 + 200 ))
  wait_log 10 'window: modal frmBoneflight'
  wait_log 10 'sound: cue 4 Stamp.wav'
  flight=$(wait_window 10 'Quorvix® Locked, Loaded and Ready to Fire!')
  expect_size "$flight" 954 616 "the flight window"
  shot "$flight" "$name-flight"
  until_true 5 is_active "$flight" || fail "the flight window does not have the keyboard"
  xdotool key Return
  xclip -selection clipboard -t image/png -o >"$QUORVIX_SERVICES_DIR/pasted.png" || fail "nothing on the clipboard"
  cmp -s <(convert "$QUORVIX_SERVICES_DIR/pasted.png" rgb:-) <(convert "$stamp" rgb:-) ||
    fail "the clipboard does not hold the stamp at its natural size: $(identify -format '%wx%h' "$QUORVIX_SERVICES_DIR/pasted.png")"

  # The pitch the flip ends with.
  wait_log 20 'window: show frmPitch[0-9]$'
  pitch=""
  for ((i = 0; i < 50; i++)); do
    pitch=$(topmost_other "$console")
    [ -n "$pitch" ] && break
    sleep 0.1
  done
  [ -n "$pitch" ] || fail "no pitch window"
  sleep 0.5
  read -r pw ph < <(client_size "$pitch")
  [ $(( pw % 2 )) -eq 0 ] && [ $(( ph % 2 )) -eq 0 ] || fail "the pitch window is ${pw}x$ph, not twice a size"
  shot "$pitch" "$name-pitch"
  kill "$qpid"; wait "$qpid" 2>/dev/null || true; qpid=""
}

echo "-- Xft.dpi 192"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192
"
run_scaled dpi
echo "-- QT_SCALE_FACTOR=2"
xprop -root -remove RESOURCE_MANAGER
QT_SCALE_FACTOR=2 run_scaled factor
echo "shots: $shots/hidpi-{dpi,factor}-{console,flight,pitch}.png"
echo "PASS"
