#!/usr/bin/env bash
# own_desktop.sh <test> [args...]: runs a desktop test on an X display, a tray
# host and a sound server of its own, so that no other test's windows,
# pointer, keyboard focus or sounds get in its way. The print server stays
# the shared one.
set -uo pipefail
source "$(dirname "$0")/../../scripts/services.sh"
trap stop_services EXIT
start_x || exit 1
start_tray || exit 1
start_pulse || exit 1
"$@"
