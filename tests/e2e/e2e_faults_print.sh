#!/usr/bin/env bash
# Printing with no printer at all, without the print module, and on a
# printer that fails once the job has been handed over: a message or a job
# failing in the spooler, never a hang or a crash.
source "$(dirname "$0")/e2e_faults_lib.sh"
start_x
write_setting 0

# Print from the console's menu; the print fails with the reason given, the
# message is dismissed, and the program goes on.
print_refused() {
  console_menu f p
  wait_log "quorvix.print: print failed: $1" 10
  box=$(wait_window 10 '^Virtual Quorvix$')
  xdotool windowfocus --sync "$box"; xdotool key Return
  sleep 0.5; alive; expect_setting 0
  kill "$app"; wait "$app" 2>/dev/null || true; app=""
}

echo "-- no printer"
# A print server that is not there (the shared steps point at none): no
# printer can be found.
start_console
# The print support stays out of the program until the first print.
! grep -E 'quorvix_print|PrintSupport' "/proc/$app/maps" || fail "the print support was loaded at start-up"
print_refused 'no printer is installed'

echo "-- no print module"
# A broken install: the program folder without its print module.
mkdir "$work/lean"
for f in "$bin"/*; do
  case "${f##*/}" in
    quorvix) cp "$f" "$work/lean/" ;;
    libquorvix_print.so) ;;
    *) ln -s "$f" "$work/lean/" ;;
  esac
done
bin="$work/lean"
: >"$log"
start_console
print_refused 'the print module is missing'
bin=$QUORVIX_BIN

echo "-- the printer fails mid-job"
# A print server of our own, whose default printer cannot be reached.
start_cups || fail "no print server of our own"
queue="QuorvixFaulty"
# Nothing listens on the discard port: the job is accepted, then its device
# fails to connect, again and again.
lpadmin -p "$queue" -E -v socket://127.0.0.1:9 -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>/dev/null &&
  lpadmin -d "$queue" || fail "could not make the failing printer"
: >"$log"
start_console
console_menu f p
wait_log 'quorvix.print: ' 15
grep -q 'print failed' "$log" && fail "the job failed before it reached the printer"
# The page reached the spooler, whose device now fails it; the program is
# not waiting on it.
for ((i = 0; i < 100; i++)); do
  lpstat -W all -o "$queue" 2>/dev/null | grep -q "$queue" && break
  sleep 0.1
done
lpstat -W all -o "$queue" | grep -q "$queue" || fail "no job reached the failing printer"
# The program goes on with its sequence, not waiting on the printer.
sleep 2; alive; expect_setting 0
echo "print faults survived"
