#!/usr/bin/env bash
# The browser container under a window manager: it opens maximized, covering
# the work area, with its home page in front. Runs quorvix-browser on its own,
# on a private X display with openbox, and reads the container's geometry from
# outside.
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
if ! command -v openbox >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "openbox or Xvfb missing: skipped"
  exit 0
fi
work=$(mktemp -d /tmp/quorvix-e2e-browser-wm.XXXXXX)
xvfb="" wm="" browser=""
cleanup() {
  [ -n "$browser" ] && kill "$browser" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  cat "$work/openbox.log" "$work/browser.log" >&2 2>/dev/null || true
  exit 1
}

# A display of our own: the server picks a free number and tells it.
Xvfb -displayfd 8 -screen 0 1024x768x24 -nolisten tcp 8>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((i = 0; i < 300; i++)); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no X display"
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# Ready once it publishes the work area.
for ((i = 0; i < 300; i++)); do xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && break; sleep 0.1; done
xprop -root _NET_WORKAREA | grep -q = || fail "the window manager did not start"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QUORVIX_SITE
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

# The steps of "open the home page", as the program sends them.
mkfifo "$work/steps"
"$bin/quorvix-browser" <"$work/steps" >"$work/replies" 2>"$work/browser.log" &
browser=$!
exec 7>"$work/steps"
printf 'show frmBrowser\nhide frmBrowser1\nshow MDIForm1\nsync 1\n' >&7

id=""
for ((i = 0; i < 600; i++)); do
  id=$(xdotool search --onlyvisible --name '^to www\.quorvix\.example - \[Virtual Quorvix' 2>/dev/null | head -1 || true)
  [ -n "$id" ] && break
  kill -0 "$browser" 2>/dev/null || fail "the browser ended"
  sleep 0.1
done
[ -n "$id" ] || fail "no container with the home page's name"

# The work area the window manager offers; the container's frame fills it.
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')
maximized=""
for ((i = 0; i < 50; i++)); do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  if xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ && [ "$WIDTH" -eq "$aw" ]; then
    maximized=yes
    break
  fi
  sleep 0.1
done
[ -n "$maximized" ] || fail "the container is not maximized: ${WIDTH}x${HEIGHT} at $X,$Y"
# The client area sits below the title bar: full width, and at least 90 % of
# the work area's height.
[ "$WIDTH" -eq "$aw" ] || fail "the container is $WIDTH px wide, the work area $aw"
[ "$HEIGHT" -ge $((ah * 9 / 10)) ] || fail "the container is $HEIGHT px high, the work area $ah"
exec 7>&-
for ((i = 0; i < 100; i++)); do kill -0 "$browser" 2>/dev/null || break; sleep 0.1; done
echo "browser container maximized under a window manager ok"
