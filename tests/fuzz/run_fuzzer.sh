#!/bin/sh
# run_fuzzer.sh <work folder> <fuzzer> [arguments...]
# Makes the work folder (the arguments name it as the corpus the fuzzer
# writes to) and runs the fuzzer with its temporary files in a folder of its
# own, in memory where there is a tmpfs (some fuzzers rewrite a file on every
# input), removed afterwards whatever the fuzzer's end.
set -eu
work=$1
shift
mkdir -p "$work"
base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
tmp=$(mktemp -d "$base/quorvix-fuzz-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
TMPDIR=$tmp "$@"
