#!/usr/bin/env bash
# The program as a screen reader meets it: an accessibility bus of our own
# with a screen reader announced on it, the program started with its tip
# window, and a reader (a11y_reader.py) that walks the tree, follows the
# demonstration, points at the controls and presses menu entries over the bus.
source "$(dirname "$0")/e2e_tray_lib.sh"

start_desktop wm tray
start_a11y || fail "the accessibility bus did not start"
start_program tips
/usr/bin/python3 "$QUORVIX_SOURCE/tests/e2e/a11y_reader.py" "$qpid" "$log" || fail "a screen reader does not get what it needs"
kill -0 "$qpid" || fail "the program ended"
