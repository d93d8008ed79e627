#!/usr/bin/env bash
# Installs what is missing, builds, starts the desktop services and runs the
# whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

source scripts/services.sh
trap stop_services EXIT
start_services "$(pwd)/site"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
ctest --test-dir build --output-on-failure -j2 "$@"
