#!/usr/bin/env bash
# Files gone from the program's folder and a config folder that cannot be
# written: the sounds fall back to the desktop's default sound, the tip
# window says how to make the tips file, and the setting is still read.
source "$(dirname "$0")/e2e_faults_lib.sh"
start_x
private_bin

echo "-- missing sound files and tips file"
rm -f "$bin"/*.wav "$bin"/*.WAV "$bin/TIPOFDAY.TXT"
write_setting 1
launch
tip=$(wait_window 20 '^Tips For Using Virtual Quorvix$')
wait_log 'cue 92 Whistle.wav' 5
wait_log 'quorvix.sound: sound default' 5
xdotool windowfocus --sync "$tip"; xdotool key alt+n
wait_log 'cue 0001 ANVIL.wav' 5
xdotool key Return
wait_window 20 '^Virtual Quorvix® $' >/dev/null
alive; expect_setting 1
kill "$app"; wait "$app" 2>/dev/null || true; app=""
cp "$QUORVIX_BIN"/*.wav "$QUORVIX_BIN/TIPOFDAY.TXT" "$bin/"

# Root writes through permissions, so a read-only or full folder needs a
# mount of its own, made in a private mount namespace that ends with it.
# Runs in the background (it replaces its subshell); the settings file as
# the program left it is copied out to $work/after.ini.
config_on() { # mount options, then what to run inside
  local opts=$1; shift
  exec unshare -m --propagation private bash -c '
    set -e; dir=$1; opts=$2; out=$3; shift 3
    keep=$(mktemp -d); cp -a "$dir/." "$keep/"
    mount -t tmpfs -o size=64k tmpfs "$dir"; cp -a "$keep/." "$dir/"; rm -rf "$keep"
    case $opts in
      ro) mount -o remount,ro "$dir" ;;
      full) dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null || true ;;
    esac
    "$@" & child=$!
    trap "kill $child 2>/dev/null || true" TERM
    wait $child || true; wait $child 2>/dev/null || true
    cp "$dir/quorvix/quorvix.ini" "$out"' _ "$XDG_CONFIG_HOME" "$opts" "$work/after.ini" "$@"
}
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  for kind in ro full; do
    echo "-- config folder $kind"
    write_setting 0
    before=$(cat "$ini")
    : >"$log"
    QT_LOGGING_RULES="quorvix.*=true" QT_MESSAGE_PATTERN='%{time process} %{category}: %{message}' \
      config_on "$kind" "$bin/quorvix" >"$log" 2>&1 &
    app=$!
    # The stored 0 is read: no tip window, the console comes straight on.
    wait_window 30 '^Virtual Quorvix® $' >/dev/null
    grep -q 'show frmTip' "$log" && fail "the tips were shown although the setting says 0"
    sleep 1; alive
    rm -f "$work/after.ini"
    kill "$app"; wait "$app" 2>/dev/null || true; app=""
    [ "$(cat "$work/after.ini")" = "$before" ] || fail "the settings file was lost or changed"
  done
else
  echo "-- config folder: no mount namespace here; read-only tried by permissions"
  write_setting 0
  chmod 500 "$XDG_CONFIG_HOME/quorvix"; on_exit chmod 700 "$XDG_CONFIG_HOME/quorvix"
  : >"$log"; launch
  wait_window 30 '^Virtual Quorvix® $' >/dev/null
  alive; expect_setting 0
fi
echo "file faults survived"
