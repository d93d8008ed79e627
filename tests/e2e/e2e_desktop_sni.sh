#!/usr/bin/env bash
# The tray of today's desktops: a StatusNotifierItem host on a session bus of
# our own. The program's item shows its icon, tool tip and title; Activate
# (a left click) loads the big man's stamp; ContextMenu pops up the special-
# stamp menu where the host asks, and each entry works; the item comes back
# when the host restarts and goes on Quit.
source "$(dirname "$0")/e2e_tray_lib.sh"

start_desktop wm sni
sni() { /usr/bin/python3 "$QUORVIX_SOURCE/tests/e2e/sni_host.py" "$@"; }
start_program
wait_log 30 'window: show Form1'
console=$(wait_window 20 'Virtual Quorvix® ')
until_true 20 test -n "$(sni items 2>/dev/null)" || fail "no item registered with the tray host"

# What the host shows: the program's icon, its tip, a title.
props=$(sni props) || fail "the item's properties cannot be read"
echo "$props"
grep -qE '^ToolTip: (.* \| )?Left Click for InstaBone--Right Click To Restore/Quit or More Op( \|.*)?$' <<<"$props" ||
  fail "the tool tip is not the tray control's tip"
grep -q '^Title: .' <<<"$props" || fail "the item has no title"
sni icon "$QUORVIX_SERVICES_DIR/icon.png" || fail "no icon"
convert "$QUORVIX_SERVICES_DIR/icon.png" -resize 32x32 -background white -flatten rgb:- >"$QUORVIX_SERVICES_DIR/icon.rgb"
convert "$QUORVIX_SOURCE/assets/icons/quorvix32.png" -background white -flatten rgb:- >"$QUORVIX_SERVICES_DIR/app.rgb"
cmp -s "$QUORVIX_SERVICES_DIR/icon.rgb" "$QUORVIX_SERVICES_DIR/app.rgb" || fail "the icon is not the program's icon"

# The demonstration ends before the clicks, so its cues do not hold them up.
wait_log 60 'sound: cue 0002 Yes Yes Yes Quickie.wav'

# Activate: the big man's stamp, 289 x 557, on the clipboard.
sni activate 100 5 || fail "Activate failed"
wait_log 10 'window: show frmHbone'
wait_log 20 'window: unload frmHbone'
xclip -selection clipboard -t image/png -o >"$QUORVIX_SERVICES_DIR/hbone.png" || fail "nothing on the clipboard"
[ "$(identify -format '%wx%h' "$QUORVIX_SERVICES_DIR/hbone.png")" = 289x557 ] || fail "the clipboard does not hold the big man's stamp"

# ContextMenu(x, y): the menu at the host's position, not at the pointer.
popup_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$qpid" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
  done
  return 1
}
menu_at() { # x y key window
  xdotool mousemove 5 1000
  sni context "$1" "$2" || fail "ContextMenu failed"
  wait_log 10 "window: popup mPopupSys"
  until_true 10 popup_window || fail "no menu popped up"
  local m
  m=$(popup_window)
  [ "$(client_origin "$m")" = "$1 $2" ] || fail "the menu popped up at $(client_origin "$m"), not at $1 $2"
  # The menu has the keyboard: the entry's key picks it.
  xdotool key "$3"
  wait_log 20 "window: unload $4"
}
n=0
for entry in "g frmGod" "l frmLadiesBone" "m frmHbone2" "u frmUnsubscribe" "n frmIfThats"; do
  read -r key form <<<"$entry"
  n=$((n + 1))
  menu_at $((300 + 40 * n)) $((200 + 30 * n)) "$key" "$form"
  until_true 10 bash -c "[ \$(grep -c 'clipboard put' '$log') -ge $((n + 1)) ]" || fail "$form put nothing on the clipboard"
done
# Restore brings the console back.
xdotool mousemove 5 1000
sni context 500 300
until_true 10 popup_window || fail "no menu popped up"
xdotool key r
until_true 10 viewable "$console" || fail "Restore did not show the console"

# The host goes and comes back: the item registers again.
stop_sni
start_sni || fail "the tray host did not restart"
until_true 30 test -n "$(sni items 2>/dev/null)" || fail "the item did not come back to the restarted host: $(cat "$QUORVIX_SERVICES_DIR/sni.log")"

# Quit: the item goes, then the program ends.
read -r _ height < <(client_size "$console")
menubar=$(( height - 482 ))
click_in "$console" $(( 8880 / 15 + 40 )) $(( menubar + 5400 / 15 + 30 ))
wait_log 30 'window: end'
until_true 20 bash -c "! kill -0 $qpid" || fail "the program did not end"
grep -q '^unregistered ' "$QUORVIX_SERVICES_DIR/sni.log" || fail "the item did not go from the tray"
[ -z "$(sni items)" ] || fail "the item stayed in the tray"
echo "PASS"
