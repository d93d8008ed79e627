#!/usr/bin/env bash
# The product's web site unreachable: the browser windows open on the
# engine's own error page and the program goes on.
source "$(dirname "$0")/e2e_faults_lib.sh"
start_x
write_setting 0
# A loopback port nobody listens on.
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
echo "web fault survived"
