#!/usr/bin/env bash
# Installs what is missing, builds, starts the desktop services and runs the
# whole test suite: every test of the normal build against the real services,
# the unit and window tests again under AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer, and a short run of every fuzzer.
# QUORVIX_QUICK=1 runs the normal build's tests only; arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
scripts/deps.sh test

stage() { echo "== $* (at ${SECONDS} s)"; }
stage build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

# The sanitizer build, then the fuzzer build, run at the lowest priority
# while the tests run, most of which wait on windows and sounds; in a process
# group of their own, ended with the script whatever happens.
sanitize_select=(-LE "desktop|install|e2e|browser|fuzz|style")
build_sanitized() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVIX_SANITIZE=ON >/dev/null
  # Only the tests that run here are built: those left out by label need the
  # desktop, the web engine or an install.
  local targets
  targets=$(ctest --test-dir build-asan -N "${sanitize_select[@]}" |
    sed -n 's/^ *Test *#[0-9]*: \(tst_[A-Za-z0-9_]*\)$/\1/p')
  cmake --build build-asan -j"$jobs" --target runtime_files $targets
  touch build-asan/built
}
build_fuzzers() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIX_FUZZ=ON >/dev/null
  local targets
  targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p')
  cmake --build build-fuzz -j"$jobs" --target $targets
}
background=()
# in_background <log> <command>: its pid in $! (a process group of its own).
in_background() {
  local log=$1
  shift
  export -f build_sanitized build_fuzzers
  export jobs
  setsid nice -n 19 bash -c "set -euo pipefail; $(declare -p sanitize_select); $*" >"$log" 2>&1 </dev/null &
  background+=($!)
}
# wait_background <pid> <log> <what>: fails with the end of its log.
wait_background() {
  if ! wait "$1"; then
    tail -n 60 "$2" >&2
    echo "the $3 failed (whole log: $2)" >&2
    return 1
  fi
}
end_background() {
  local pid
  for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  for pid in "${background[@]}"; do wait "$pid" 2>/dev/null || true; done
  background=()
}
quick=${QUORVIX_QUICK:-0}
builds_log="$root/build/sanitizer-fuzzer-builds.log"
if [ "$quick" != 1 ]; then
  stage sanitizer and fuzzer builds started
  rm -f build-asan/built
  in_background "$builds_log" "build_sanitized && build_fuzzers"
  builds=$!
fi

# The machine as found: checked again after the run, which fails if the run
# left a process, a folder or a printer behind, or changed the machine's own.
# Every process of this run carries QUORVIX_RUN, so that one left running
# can be told from other programs'.
export QUORVIX_RUN="$$-$(date +%s%N)"
state="$root/build/machine-state.json"
python3 tests/e2e/machine_state.py snapshot "$state"
check_state() {
  stage machine state
  python3 tests/e2e/machine_state.py compare "$state"
}

source scripts/services.sh
trap 'stop_services; end_background' EXIT
start_services "$root/site"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

stage tests
status=0
ctest --test-dir build --output-on-failure -j2 "$@" || status=$?
stop_services
check_state || status=1
[ $status -eq 0 ] || exit $status

if [ "$quick" = 1 ]; then exit 0; fi

stage unit and window tests under sanitizers
until [ -e build-asan/built ]; do
  kill -0 "$builds" 2>/dev/null || { wait_background "$builds" "$builds_log" "sanitizer build"; exit 1; }
  sleep 1
done
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/tests/sanitizers/ubsan.supp"
ctest --test-dir build-asan --output-on-failure -j2 "${sanitize_select[@]}"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

stage fuzzers
wait_background "$builds" "$builds_log" "fuzzer build"
ctest --test-dir build-fuzz --output-on-failure -j2 -L fuzz
check_state
