#!/usr/bin/env bash
# The browser in a process of its own, with the product's site inside it.
# The program never links or loads the web engine: quorvix-browser does,
# started on the first browser operation and ended with its container or
# with the program. A fresh install, run with no network at all, shows the
# home page that ships with it under the product's own address when "Buy"
# is pressed in a pitch window. A local page typed into the address box
# shows but runs no script.
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
src=${QUORVIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d /tmp/quorvix-e2e-browser.XXXXXX)
source "$src/scripts/services.sh"

app=""
wm=""
browser_pids=""
cleanup() {
  local p
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  for p in $browser_pids; do kill "$p" 2>/dev/null || true; done
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  stop_services >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
log="$work/quorvix.log"
fail() {
  echo "FAIL: $*" >&2
  echo "--- windows" >&2
  xdotool search --onlyvisible --name '' getwindowname %@ >&2 2>/dev/null || true
  echo "--- program log" >&2
  cat "$log" >&2 2>/dev/null || true
  exit 1
}

# 1. The program does not link the web engine; its browser process does.
# (Read whole first: grep -q leaving early would end ldd by SIGPIPE, a
# failure under pipefail.)
deps=$(ldd "$bin/quorvix")
grep -qi webengine <<<"$deps" && fail "the program links the web engine"
[ -x "$bin/quorvix-browser" ] || fail "no browser process beside the program"
deps=$(ldd "$bin/quorvix-browser")
grep -q libQt6WebEngineWidgets <<<"$deps" || fail "the browser process does not link the web engine"

# 2. A fresh install, and a fresh user.
prefix="$work/prefix"
cmake --install "$(dirname "$bin")" --prefix "$prefix" >/dev/null
prog="$prefix/lib/quorvix"
[ -f "$prog/site/default.htm" ] || fail "the site's pages are not installed"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export PULSE_SERVER="unix:$work/no-sound-server"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QUORVIX_SITE
# The engine's sandbox cannot run as root; only then is it switched off.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

start_x
# A window manager for the close button, where there is one.
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  sleep 1
fi

# No network at all where that can be had: a namespace with loopback only.
run=()
if unshare -n true 2>/dev/null && command -v ip >/dev/null; then
  run=(unshare -n sh -c 'ip link set lo up && exec "$@"' sh)
  echo "running without a network"
fi
QT_LOGGING_RULES="quorvix.*=true" "${run[@]}" "$prog/quorvix" >"$log" 2>&1 &
app=$!
# unshare execs the shell, which execs the program: the same process.

wait_window() { # seconds, title regex
  local n=$(( $1 * 10 )) id
  for ((i = 0; i < n; i++)); do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for '$2'"
    sleep 0.1
  done
  fail "no window '$2' within $1 s"
}
no_engine_in_program() {
  if grep -qi -e webengine -e quorvix-browser "/proc/$app/maps"; then fail "the web engine is in the program ($1)"; fi
}
browser_of() { pgrep -P "$app" -x quorvix-browser || true; }
# A process and every process below it.
tree() {
  local p
  for p in "$@"; do echo "$p"; tree $(pgrep -P "$p" || true); done
}
alive_in() { # pids: those still running (not zombies)
  local p s
  for p in "$@"; do
    s=$(ps -o stat= -p "$p" 2>/dev/null || true)
    [ -n "$s" ] && [ "${s:0:1}" != Z ] && echo "$p"
  done
  return 0
}

tip=$(wait_window 30 '^Tips For Using Virtual Quorvix')
no_engine_in_program "at start"
xdotool windowactivate --sync "$tip" key Return
console=$(wait_window 30 '^Virtual Quorvix® $')
no_engine_in_program "with the console"

# 3. "Buy" in a pitch window: the home page that ships with the program.
xdotool windowactivate --sync "$console" key alt+v
sleep 0.5
xdotool key Return
pitch=$(wait_window 30 '^Real Bliss with a real Quorvix')
# "OK, I want to order!"
xdotool mousemove --window "$pitch" 137 192 click 1
home='^to www\.quorvix\.example - \[Virtual Quorvix® — Buy the Rubber Stamp\]$'
container=$(wait_window 60 "$home")
browser=$(browser_of)
[ -n "$browser" ] || fail "no browser process under the program"
browser_pids=$(tree "$browser")
no_engine_in_program "while browsing"
grep -q 'quorvix.browser: url http://www.quorvix.example/default.htm' "$log" || fail "the home page was not asked for"

# 4. A local page typed into the address box shows, but runs no script, so
# it can read no other local file and reach no network.
mkdir -p "$work/page"
echo "the contents of another local file" >"$work/page/secret.txt"
cat >"$work/page/local.htm" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>local page</title></head><body>
<p>A local page that would read another local file.</p>
<script>
document.title = "script ran";
fetch("secret.txt").then(function (r) { return r.text(); })
  .then(function (t) { document.title = "script ran, fetch " + (t ? "read" : "refused"); });
</script></body></html>
HTML
xdotool windowactivate --sync "$container"
# The address label's key takes the focus to the address box.
xdotool key alt+a
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 "file://$work/page/local.htm"
xdotool key Return
# A script sets the title while the page is parsed, before it has loaded.
result=$(wait_window 30 '^to www\.quorvix\.example - \[(local page|script ran)')
title=$(xdotool getwindowname "$result")
[[ "$title" == *"[local page]" ]] || fail "a local page ran its script: $title"

# 5. Closing the container ends the browser process and everything below it.
if [ -n "$wm" ]; then
  xdotool windowactivate --sync "$container" key alt+F4
else # what a window manager's close button sends
  "$bin/bench_xwatch" close --title "$(xdotool getwindowname "$container")" || fail "no container to close"
fi
for ((i = 0; i < 100; i++)); do
  [ -z "$(alive_in $browser_pids)" ] && break
  sleep 0.1
done
[ -z "$(alive_in $browser_pids)" ] || fail "left running after the container closed: $(alive_in $browser_pids)"
kill -0 "$app" 2>/dev/null || fail "the program ended with the browser though the console is loaded"
no_engine_in_program "after browsing"

# 6. The next operation starts a new browser; a program that dies takes it along.
xdotool windowactivate --sync "$console" key alt+h
sleep 0.5
xdotool key w
wait_window 60 '^to www\.quorvix\.example - \[Virtual Quorvix® — Read Me' >/dev/null
browser=$(browser_of)
[ -n "$browser" ] || fail "no new browser process"
browser_pids=$(tree "$browser")
no_engine_in_program "while browsing again"
kill -9 "$app"
wait "$app" 2>/dev/null || true
app=""
for ((i = 0; i < 100; i++)); do
  [ -z "$(alive_in $browser_pids)" ] && break
  sleep 0.1
done
[ -z "$(alive_in $browser_pids)" ] || fail "left running after the program died: $(alive_in $browser_pids)"

# The site's address is read, not written: the one setting is the tips'.
ini="$XDG_CONFIG_HOME/quorvix/quorvix.ini"
if [ -f "$ini" ] && grep -qv -e '^\[Options\]$' -e '^Show%20Tips%20at%20Startup=' -e '^$' "$ini"; then
  fail "settings written besides the tips': $(cat "$ini")"
fi
echo "browser process ok"
