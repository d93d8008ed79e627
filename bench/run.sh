#!/usr/bin/env bash
# Builds the program and the benchmark programs (Release, in build-bench),
# starts the desktop services and runs every figure beside its reference.
# Usage: bench/run.sh [--quick] [--runs N] [--startups N] [--idle S] [--only 1,5] [--results FILE] [--verbose]
#                     [--check]
# --check: the status is 1 when a figure misses its target (or cannot be
# measured), so that a regression shows.
# Environment: QUORVIX_BENCH_BUILD overrides the build folder.
set -uo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=${QUORVIX_BENCH_BUILD:-$src/build-bench}

mkdir -p "$build"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUORVIX_BENCH=ON >"$build/cmake-configure.log" 2>&1 ||
  { cat "$build/cmake-configure.log" >&2; exit 1; }
# A target that does not build is reported and its figures say "not available".
for t in bench_xwatch bench_bare_window bench_bare_window_cue bench_bare_web bench_playwav quorvix; do
  rm -f "$build/bin/$t.stale"
  if ! ninja -C "$build" "$t" >"$build/bench-$t.log" 2>&1; then
    echo "bench: $t did not build (see $build/bench-$t.log)" >&2
    # An old binary would measure old code.
    [ -e "$build/bin/$t" ] && mv "$build/bin/$t" "$build/bin/$t.stale"
  fi
done

source scripts/services.sh
trap stop_services EXIT
start_x || exit 1
start_pulse || echo "bench: no sound server; PlayWav measures the silent path" >&2
start_tray
start_web "$src/site"
# The web engine refuses to run as root inside its sandbox.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

python3 bench/bench.py --bin "$build/bin" --source "$src" "$@"
