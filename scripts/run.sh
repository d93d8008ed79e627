#!/usr/bin/env bash
# Installs what is missing, builds and starts Virtual Quorvix. Without a
# display it starts a virtual one (Xvfb) and a sound server of its own, says
# so, and ends both when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program, its browser process and their files; no test.
cmake --build build -j"$(nproc)" --target program
if [ -z "${DISPLAY:-}" ]; then
  source scripts/services.sh
  trap stop_services EXIT
  start_x
  start_pulse || echo "No sound server: the cues stay silent" >&2
  echo "No display: running on the virtual display $DISPLAY"
fi
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
status=0
build/bin/quorvix "$@" || status=$?
exit $status
