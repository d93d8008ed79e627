#!/usr/bin/env bash
# Faults of the browser: the product's web site unreachable (the windows
# open on the engine's own error page), the browser process killed (the
# program goes on and the next operation starts a new one), and no browser
# process beside the program (the program goes on without one).
source "$(dirname "$0")/e2e_faults_lib.sh"
start_x
write_setting 0

browser_of() { pgrep -P "$app" -x quorvix-browser || true; }
# A process and every process below it.
tree() { local p; for p in "$@"; do echo "$p"; tree $(pgrep -P "$p" || true); done; }
alive_in() { # those still running (not zombies)
  local p s
  for p in "$@"; do
    s=$(ps -o stat= -p "$p" 2>/dev/null || true)
    [ -n "$s" ] && [ "${s:0:1}" != Z ] && echo "$p"
  done
  return 0
}

# 1. A loopback port nobody listens on.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
export QUORVIX_SITE="http://127.0.0.1:$port"
start_console
console_menu h f
wait_log 'quorvix.window: show MDIForm1' 30
wait_log "quorvix.browser: url http://127.0.0.1:$port" 30
wait_window 30 "^to 127.0.0.1" >/dev/null
# Time for the engine to give up on the address.
sleep 3
alive; expect_setting 0

# 2. The browser process killed: its windows go, the program stays.
browser=$(browser_of)
[ -n "$browser" ] || fail "no browser process under the program"
engine=$(tree $(pgrep -P "$browser" || true))
[ -n "$engine" ] || fail "the browser has no engine processes to watch"
kill -9 "$browser"
wait_log 'quorvix.browser: the browser ended abnormally' 30
for ((i = 0; i < 100; i++)); do [ -z "$(alive_in $engine)" ] && break; sleep 0.1; done
[ -z "$(alive_in $engine)" ] || fail "the engine's processes outlived their browser: $(alive_in $engine)"
sleep 1
alive
[ -z "$(browser_of | grep -vx "$browser" || true)" ] || fail "a browser process started by itself"
console_menu h f
wait_log 'quorvix.browser: browser start' 30
for ((i = 0; i < 100; i++)); do
  next=$(browser_of); [ -n "$next" ] && [ "$next" != "$browser" ] && break; sleep 0.1
done
[ -n "$next" ] && [ "$next" != "$browser" ] || fail "the next operation started no new browser"
wait_window 30 "^to 127.0.0.1" >/dev/null
alive
kill "$app"; wait "$app" 2>/dev/null || true; app=""

# 3. No browser process beside the program.
private_bin
rm -f "$bin/quorvix-browser"
start_console
console_menu h f
wait_log 'quorvix.browser: no browser beside the program' 30
sleep 1
alive; expect_setting 0
echo "web faults survived"
