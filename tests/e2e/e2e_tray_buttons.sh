#!/usr/bin/env bash
# The tray icon's buttons on an XEmbed tray, pressed and released by the real
# pointer: the right press shows nothing, its release pops up the special-stamp
# menu at the pointer; the left press shows the big man's stamp before the
# button comes up. Each message reaches the window at its own moment.
source "$(dirname "$0")/e2e_tray_lib.sh"

start_desktop tray
start_program

until_true 20 tray_icon || fail "no icon of ours in the tray"
icon=$(tray_icon)
wait_log 30 'window: show Form1'
eval "$(xdotool getwindowgeometry --shell "$icon")"
px=$((X + WIDTH / 2)) py=$((Y + HEIGHT / 2))
echo "icon $icon at $X,$Y ${WIDTH}x$HEIGHT; pointer at $px,$py"

# A menu of ours on the screen: a viewable override-redirect window of our
# process, taller than a tool tip. Prints "X Y WIDTH HEIGHT".
shown_menu() {
  local w
  for w in $(xdotool search --onlyvisible --classname quorvix 2>/dev/null); do
    xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $qpid\$" || continue
    [ "$w" != "$icon" ] || continue
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' || continue
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (h > 60) {print x, y, w, h; ok=1} exit !ok}' && return 0
  done
  return 1
}
no_menu() { ! shown_menu >/dev/null; }
count() { journal tray | grep -c "mouse=$1\$" || true; }

# Right press: its message, nothing on the screen.
xdotool mousemove --sync "$px" "$py" mousedown 3
wait_log 20 'tray: tray callback 1125 id=0 mouse=516$'
# Give a menu that comes with the press the time to show.
if until_true 2 shown_menu; then fail "a menu came up on the right press"; fi
[ "$(count 517)" = 0 ] || fail "the release was reported with the press"
journal window | grep -q '^popup mPopupSys$' && fail "the menu was popped up on the press"

# Right release over the icon: the menu, at the pointer.
xdotool mouseup 3
wait_log 20 'tray: tray callback 1125 id=0 mouse=517$'
wait_log 20 'window: popup mPopupSys'
until_true 10 shown_menu || fail "no menu on the screen after the release"
read -r mx my mw mh < <(shown_menu)
echo "menu at $mx,$my ${mw}x$mh"
# At the pointer: its top-left corner there, moved left only as far as the
# screen's edge asks (the tray sits at the top right).
screen_w=$(xwininfo -root | awk '/^ *Width:/ {print $NF}')
{ [ $((my - py)) -ge -2 ] && [ $((my - py)) -le 2 ]; } || fail "the menu's top ($my) is not at the pointer ($py)"
{ [ $((mx - px)) -ge -2 ] && [ $((mx - px)) -le 2 ]; } ||
  { [ $((mx + mw)) = "$screen_w" ] && [ "$mx" -le "$px" ]; } ||
  fail "the menu ($mx..$((mx + mw))) is not at the pointer ($px) nor against the screen's edge ($screen_w)"
xdotool key Escape
until_true 10 no_menu || fail "the menu did not close"

# Left press: the big man's stamp shows while the button is still down.
before=$(count 514)
xdotool mousemove --sync "$px" "$py" mousedown 1
wait_log 20 'tray: tray callback 1125 id=0 mouse=513$'
wait_log 20 'window: show frmHbone'
until_true 10 xdotool search --name "^BIG MAN'S QUORvix® Loaded To PASTE BUTTON\$" ||
  fail "the big man's stamp window did not appear"
[ "$(count 514)" = "$before" ] || fail "the left release was reported with the press"
xdotool mouseup 1
until_true 20 bash -c "[ \$(grep -c 'mouse=514\$' '$log') -gt $before ]" || fail "no left release"
echo "PASS"
