#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite in three
# stages, each of which runs and reports whatever the others do:
#   tests       every test of the normal build (build/) against the real
#               desktop services;
#   sanitizers  the unit and window tests under AddressSanitizer (with
#               LeakSanitizer) and UndefinedBehaviorSanitizer;
#   fuzzers     a short run of every fuzzer.
# The sanitizer tests and the fuzzers share one instrumented clang tree
# (build-inst/), which builds and runs at the lowest priority beside the
# first stage, whose end-to-end runs mostly wait on windows and sounds.
# The end prints one line per stage and fails if any stage failed.
#
# QUORVIX_STAGES picks stages, e.g. QUORVIX_STAGES=fuzzers or "sanitizers
# fuzzers" (QUORVIX_QUICK=1 is QUORVIX_STAGES=tests); arguments go to the
# first stage's ctest. QUORVIX_TEST_JOBS: how many tests of the first stage
# run at once (three per core unless given).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cores=$(nproc)
scripts/deps.sh test || exit 1

stages=${QUORVIX_STAGES:-tests sanitizers fuzzers}
[ "${QUORVIX_QUICK:-0}" = 1 ] && stages=tests
wants() { [[ " $stages " == *" $1 "* ]]; }
say() { echo "== $* (at ${SECONDS} s)"; }

# ccache, when installed, keeps objects across trees and runs (the build
# files pick it up); the settings below let it cache the tests' shared
# precompiled header too.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi

# The machine as found: checked again after the run, which fails if the run
# left a process, a folder or a printer behind, or changed the machine's own.
# Every process of this run carries QUORVIX_RUN, so that one left running
# can be told from other programs'.
export QUORVIX_RUN="$$-$(date +%s%N)"
logs="$root/build-logs"
mkdir -p "$logs"
rm -f "$logs"/*.status "$logs"/*.summary "$logs"/tests.log "$logs"/sanitizers.log "$logs"/fuzzers.log
python3 tests/e2e/machine_state.py snapshot "$logs/machine-state.json" || exit 1

# ctest keeps the tests that hold a core ("cores" in their resource groups)
# to one a core; the others wait on the display and run beside them.
resources() { # <file>
  python3 - "$1" "$cores" <<'EOF'
import json, sys
cores = [{"id": str(i), "slots": 1} for i in range(int(sys.argv[2]))]
json.dump({"version": {"major": 1, "minor": 0}, "local": [{"cores": cores}]}, open(sys.argv[1], "w"))
EOF
}

# run_ctest <stage> <build folder> <log> <ctest arguments...>: the stage's
# summary line from ctest's own count, its status in <stage>.status.
run_ctest() {
  local stage=$1 dir=$2 log=$3 status=0 started=$SECONDS count
  shift 3
  dir="$root/$dir"
  resources "$dir/ctest-resources.json"
  ctest --test-dir "$dir" --output-on-failure --resource-spec-file "$dir/ctest-resources.json" "$@" 2>&1 |
    tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  count=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n1)
  if grep -q '^No tests were found' "$log"; then status=1; count="no tests found"; fi
  finish "$stage" "$status" "$started" "${count:-ctest did not report} (log: $log)"
}
finish() { # <stage> <status> <started at> <what>
  echo "$2" >"$logs/$1.status"
  local verdict=passed
  [ "$2" -eq 0 ] || verdict=FAILED
  printf '%-11s %-7s %4d s  %s\n' "$1" "$verdict" $((SECONDS - $3)) "$4" >"$logs/$1.summary"
}

# The instrumented tree's two stages, in a process group of their own at the
# lowest priority; ended with the script whatever happens. Each stage builds
# only what it runs (the tests left out by label need the desktop, the web
# engine or an install) and runs whether or not the other one built.
instrumented() {
  local started=$SECONDS
  say "instrumented build (clang, ASan + LSan + UBSan + libFuzzer)"
  if ! CC=clang CXX=clang++ cmake -S . -B build-inst -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVIX_SANITIZE=ON -DQUORVIX_FUZZ=ON >"$logs/build-inst.log" 2>&1; then
    for s in sanitizers fuzzers; do finish $s 1 "$started" "configure failed (log: $logs/build-inst.log)"; done
    return
  fi
  if wants sanitizers && build_for sanitizers tst_ "${sanitize_select[@]}"; then
    say "sanitizers"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1" \
      LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
      UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/tests/sanitizers/ubsan.supp" \
      run_ctest sanitizers build-inst "$logs/sanitizers.log" -j"$cores" "${sanitize_select[@]}" >/dev/null
  fi
  if wants fuzzers && build_for fuzzers fuzz_ -L fuzz; then
    say "fuzzers"
    run_ctest fuzzers build-inst "$logs/fuzzers.log" -j"$cores" -L fuzz >/dev/null
  fi
}
# build_for <stage> <prefix of its targets> <ctest selection...>: builds the
# tests ctest selects; a failed build is the stage's failure.
build_for() {
  local stage=$1 prefix=$2 started=$SECONDS targets
  shift 2
  targets=$(ctest --test-dir build-inst -N "$@" | sed -n "s/^ *Test *#[0-9]*: \($prefix[A-Za-z0-9_]*\)\$/\1/p")
  # shellcheck disable=SC2086 # one word a target
  if ! cmake --build build-inst -j"$cores" --target runtime_files $targets >>"$logs/build-inst.log" 2>&1; then
    finish "$stage" 1 "$started" "the build failed (log: $logs/build-inst.log)"
    return 1
  fi
}
sanitize_select=(-LE "desktop|install|e2e|browser|fuzz|style")

background=""
end_background() {
  if [ -n "$background" ]; then
    kill -- "-$background" 2>/dev/null || true
    wait "$background" 2>/dev/null || true
    background=""
  fi
}
stop_all() { stop_services; end_background; }
source scripts/services.sh
trap stop_all EXIT

if wants sanitizers || wants fuzzers; then
  export -f instrumented build_for run_ctest finish resources wants say
  export root cores logs stages
  # setsid puts it in a scheduling group of its own, beside which nice alone
  # counts for nothing: the group itself takes the lowest priority, from
  # inside, once it exists, so that the first stage's build keeps the cores.
  setsid nice -n 19 bash -c "{ echo 19 >/proc/self/autogroup; } 2>/dev/null; $(declare -p sanitize_select); instrumented" \
    >"$logs/instrumented.log" 2>&1 </dev/null &
  background=$!
fi

if wants tests; then
  started=$SECONDS
  say "build"
  if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$logs/build.log" 2>&1 ||
    ! cmake --build build -j"$cores" >>"$logs/build.log" 2>&1; then
    tail -n 40 "$logs/build.log"
    finish tests 1 "$started" "the build failed (log: $logs/build.log)"
  else
    say "tests"
    if start_services "$root/site"; then
      if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
      run_ctest tests build "$logs/tests.log" -j"${QUORVIX_TEST_JOBS:-$((3 * cores))}" "$@"
    else
      finish tests 1 "$started" "the desktop services did not start"
    fi
    stop_services
  fi
fi

if [ -n "$background" ]; then
  # Nothing of the first stage is left to keep the cores for: on a busy
  # machine the lowest priority would leave the rest waiting on everything
  # else that runs.
  { echo 0 >"/proc/$background/autogroup"; } 2>/dev/null
  say "waiting for the instrumented stages"
  wait "$background"
  background=""
fi
started=$SECONDS
say "machine state"
if python3 tests/e2e/machine_state.py compare "$logs/machine-state.json" >"$logs/machine.log" 2>&1; then
  finish machine 0 "$started" "nothing left behind"
else
  cat "$logs/machine.log"
  finish machine 1 "$started" "the run left something behind (log: $logs/machine.log)"
fi

echo
echo "== summary ($SECONDS s in all)"
status=0
for s in tests sanitizers fuzzers machine; do
  if [ "$s" != machine ] && ! wants "$s"; then continue; fi
  if [ -e "$logs/$s.summary" ]; then
    cat "$logs/$s.summary"
    [ "$(cat "$logs/$s.status")" -eq 0 ] || status=1
  else
    printf '%-11s %-7s %s\n' "$s" FAILED "did not report (log: $logs/instrumented.log)"
    status=1
  fi
done
for s in sanitizers fuzzers; do
  if wants "$s" && [ "$(cat "$logs/$s.status" 2>/dev/null)" != 0 ] && [ -e "$logs/$s.log" ]; then
    echo "== $s: the failures"
    sed -n '/The following tests FAILED/,$p' "$logs/$s.log"
  fi
done
# The whole run's count, from each stage's ctest line "N% tests passed, F
# tests failed out of T".
passed=0 failed=0
for s in tests sanitizers fuzzers; do
  line=$(grep -E '^[0-9]+% tests passed' "$logs/$s.log" 2>/dev/null | tail -n1) || true
  [ -n "$line" ] || continue
  f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  passed=$((passed + t - f)) failed=$((failed + f))
done
echo "total: $passed passed, $failed failed"
exit $status
