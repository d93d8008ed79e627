#!/usr/bin/env bash
# Starts and stops the desktop services the tests run against: an X server, a
# PulseAudio server with a null sink, a tray host, a print scheduler with a
# PDF printer and a loopback web server for the site; on request also a
# window manager, a session bus and a StatusNotifierItem tray.
#
# Every service is private to the shell that sources this file. They all live
# in one folder made here (mktemp), nothing is written outside it, and the
# machine's own print and sound servers are never asked to do anything.
# stop_services ends exactly the processes started here, by their ids, and
# removes the folder. Source it, then call start_services (or single start_*
# functions) and make sure stop_services runs at the end, e.g.
#   trap stop_services EXIT
# A script that sources this file exits on INT and TERM, so that its EXIT
# trap cleans up after Ctrl+C too.

_pids=()            # every process started here, in start order
_services_dir=""    # the folder made here; the only one stop_services removes
_xvfb_pid="" _pulse_pid="" _cupsd_pid="" _tray_pid="" _web_pid="" _wm_pid="" _dbus_pid="" _sni_pid="" _a11y_pid=""
_services_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

case $- in
  *i*) ;; # an interactive shell keeps its own Ctrl+C
  *) trap 'exit 130' INT; trap 'exit 143' TERM ;;
esac

_wait_for() { # seconds, command...
  local n=$(( $1 * 10 )) i
  shift
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# The variables start_* export; stop_services puts back what they were, so
# that nothing after it talks to a server that has gone.
_services_vars=(QUORVIX_SERVICES_DIR DISPLAY XDG_RUNTIME_DIR PULSE_SERVER PULSE_CLIENTCONFIG
  DBUS_SESSION_BUS_ADDRESS CUPS_SERVER QUORVIX_PDF_DIR QUORVIX_PDF_FILE QUORVIX_SITE)
_services_saved=()

_save_env() {
  local v
  _services_saved=()
  for v in "${_services_vars[@]}"; do
    if [ -n "${!v+x}" ]; then _services_saved+=("$v=${!v}"); fi
  done
}

_restore_env() {
  local v kv
  for v in "${_services_vars[@]}"; do unset "$v"; done
  for kv in "${_services_saved[@]}"; do export "$kv"; done
  _services_saved=()
}

# Makes the services folder on first use and names it in QUORVIX_SERVICES_DIR.
services_dir() {
  if [ -z "$_services_dir" ]; then
    _save_env
    _services_dir=$(mktemp -d "${TMPDIR:-/tmp}/quorvix-services.XXXXXX") || return 1
    export QUORVIX_SERVICES_DIR="$_services_dir"
  fi
}

# _end_pid <pid>: asks a process started here to end and waits until it has.
_end_pid() {
  local i
  kill "$1" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# start_x [WxHxD]: the screen's size and depth, 1280x1024x24 unless given.
start_x() {
  local screen=${1:-1280x1024x24}
  services_dir || return 1
  # Xvfb picks a free display number itself and reports it on a descriptor.
  # Two servers starting at the same moment can still trip over each other;
  # the one that lost tries again.
  local try out pid i
  for try in 1 2 3; do
    out="$_services_dir/display.$try"
    : >"$out"
    # -noreset: a server that resets when its last client goes (our own
    # check just now) refuses the next connection for a moment.
    Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$out" \
      >>"$_services_dir/xvfb.log" 2>&1 &
    pid=$!
    _pids+=("$pid")
    for ((i = 0; i < 100; i++)); do
      [ -s "$out" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$out" ]; then
      local display=":$(head -n1 "$out" | tr -d '[:space:]')"
      if DISPLAY="$display" _wait_for 10 xdpyinfo && kill -0 "$pid" 2>/dev/null; then
        export DISPLAY="$display"
        _xvfb_pid=$pid
        return 0
      fi
    fi
    _end_pid "$pid"
  done
  echo "Xvfb did not start: $(tail -n 5 "$_services_dir/xvfb.log")" >&2
  return 1
}

start_pulse() {
  services_dir || return 1
  local run="$_services_dir/runtime" home="$_services_dir/pulse-home"
  mkdir -p "$run" "$home" && chmod 700 "$run"
  export XDG_RUNTIME_DIR="$run"
  export PULSE_SERVER="unix:$run/pulse/native"
  # Clients never start a server of their own behind our back.
  printf 'autospawn = no\n' >"$_services_dir/pulse-client.conf"
  export PULSE_CLIENTCONFIG="$_services_dir/pulse-client.conf"
  # The server keeps its cookie and databases in a home of its own, not in
  # the user's. Only our own clients reach its socket (the folder is 700).
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.state" \
    pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n \
    --load=module-null-sink --load="module-native-protocol-unix auth-anonymous=1" \
    --log-target=file:"$_services_dir/pulse.log" >/dev/null 2>&1 &
  _pulse_pid=$!
  _pids+=("$_pulse_pid")
  if ! _wait_for 10 pactl info || ! kill -0 "$_pulse_pid" 2>/dev/null; then
    echo "PulseAudio did not start" >&2
    _end_pid "$_pulse_pid"
    return 1
  fi
  # The null sink idles at a long latency; a silent low-latency stream keeps
  # playback blocking for a sound's real length.
  pacat --playback --raw --latency-msec=20 </dev/zero >/dev/null 2>&1 &
  _pids+=($!)
}

# Ends the sound server started here, as if it had crashed under its clients.
stop_pulse() { if [ -n "$_pulse_pid" ]; then _end_pid "$_pulse_pid"; fi; }

start_tray() {
  services_dir || return 1
  trayer --edge top --align right --widthtype pixel --width 200 --height 32 \
    >>"$_services_dir/trayer.log" 2>&1 &
  _tray_pid=$!
  _pids+=("$_tray_pid")
  _wait_for 10 xdotool search --classname panel || true
}

# A window manager (openbox) on the display, as on the desktops people use.
start_wm() {
  services_dir || return 1
  local home="$_services_dir/wm-home"
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.state" \
    openbox --sm-disable >>"$_services_dir/wm.log" 2>&1 &
  _wm_pid=$!
  _pids+=("$_wm_pid")
  if ! _wait_for 10 _wm_running || ! kill -0 "$_wm_pid" 2>/dev/null; then
    echo "the window manager did not start: $(tail -n 5 "$_services_dir/wm.log")" >&2
    return 1
  fi
}
_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# A session bus of our own: no service on it is started on demand.
start_dbus() {
  services_dir || return 1
  local d="$_services_dir/dbus"
  mkdir -p "$d"
  cat >"$d/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$d/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$d/session.conf" --nofork --nopidfile >"$d/log" 2>&1 &
  _dbus_pid=$!
  _pids+=("$_dbus_pid")
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$d/bus"
  if ! _wait_for 10 test -S "$d/bus" || ! kill -0 "$_dbus_pid" 2>/dev/null; then
    echo "the session bus did not start: $(cat "$d/log")" >&2
    return 1
  fi
}

# A StatusNotifierItem tray (watcher and host) on our session bus. Its log
# names the items as they come and go.
start_sni() {
  services_dir || return 1
  if [ -z "$_dbus_pid" ]; then start_dbus || return 1; fi
  local log="$_services_dir/sni.log" before
  before=$(grep -c '^ready$' "$log" 2>/dev/null || true)
  /usr/bin/python3 -u "$_services_source/tests/e2e/sni_host.py" serve >>"$log" 2>&1 &
  _sni_pid=$!
  _pids+=("$_sni_pid")
  if ! _wait_for 10 _more_ready "$log" "${before:-0}" || ! kill -0 "$_sni_pid" 2>/dev/null; then
    echo "the tray host did not start: $(cat "$log")" >&2
    return 1
  fi
}
_more_ready() { [ "$(grep -c '^ready$' "$1")" -gt "$2" ]; }
stop_sni() { if [ -n "$_sni_pid" ]; then _end_pid "$_sni_pid"; fi; }

# A print scheduler of our own with one PDF printer, its default. Each job
# overwrites $QUORVIX_PDF_FILE (a PDF behind a PJL header).
start_cups() {
  services_dir || return 1
  local d="$_services_dir/cups"
  mkdir -p "$d"/{spool,tmp,cache,state,log,ssl,out}
  # The filters run as the scheduler's own user: they pass through the
  # services folder to their PPD and spool files, and write temporary files.
  chmod 711 "$_services_dir"
  chmod 1777 "$d/tmp"
  cat >"$d/cupsd.conf" <<EOF
Listen $d/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultShared No
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
  cat >"$d/cups-files.conf" <<EOF
ServerRoot $d
RequestRoot $d/spool
TempDir $d/tmp
CacheDir $d/cache
StateDir $d/state
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
Printcap $d/printcap
ServerKeychain $d/ssl
CreateSelfSignedCerts no
FileDevice Yes
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF
  cupsd -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" >"$d/log/cupsd.out" 2>&1 &
  _cupsd_pid=$!
  _pids+=("$_cupsd_pid")
  # Only this scheduler, and no printer the user picked elsewhere.
  export CUPS_SERVER="$d/cups.sock"
  unset PRINTER LPDEST
  if ! _wait_for 15 lpstat -r || ! kill -0 "$_cupsd_pid" 2>/dev/null; then
    echo "cupsd did not start: $(cat "$d/log/cupsd.out" "$d/log/error_log" 2>/dev/null)" >&2
    return 1
  fi
  # lpadmin warns that drivers are deprecated; the PPD is still the way to a
  # PDF printer on this CUPS.
  local try
  for try in 1 2 3; do
    lpadmin -p QPDF -E -v "file://$d/out/print.pdf" -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd \
      2>&1 | grep -v 'deprecated' >"$d/log/lpadmin.out" || true
    lpadmin -d QPDF 2>>"$d/log/lpadmin.out" && break
    sleep 1
  done
  if ! lpstat -d 2>/dev/null | grep -q 'QPDF'; then
    echo "could not add the PDF printer: $(cat "$d/log/lpadmin.out")" >&2
    return 1
  fi
  export QUORVIX_PDF_DIR="$d/out" QUORVIX_PDF_FILE="$d/out/print.pdf"
}

start_web() {
  local root="${1:-$(pwd)/site}"
  [ -d "$root" ] || return 0
  services_dir || return 1
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root" \
    >"$_services_dir/web.log" 2>&1 &
  _web_pid=$!
  _pids+=("$_web_pid")
  export QUORVIX_SITE="http://127.0.0.1:$port"
  _wait_for 10 python3 -c "import urllib.request; urllib.request.urlopen('$QUORVIX_SITE/')" || true
}

# An accessibility bus on our session bus, with a screen reader announced on
# it as a real one does; Qt programs started afterwards join it by
# themselves. The settings backend is the memory one, so nothing reaches the
# user's dconf; the bus and the registry run in our runtime folder.
start_a11y() {
  services_dir || return 1
  if [ -z "$_dbus_pid" ]; then start_dbus || return 1; fi
  if [ "${XDG_RUNTIME_DIR:-}" != "$_services_dir/runtime" ]; then
    mkdir -p "$_services_dir/runtime" && chmod 700 "$_services_dir/runtime"
    export XDG_RUNTIME_DIR="$_services_dir/runtime"
  fi
  GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately \
    >>"$_services_dir/a11y.log" 2>&1 &
  _a11y_pid=$!
  _pids+=("$_a11y_pid")
  if ! _wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress ||
    ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null; then
    echo "the accessibility bus did not start: $(tail -n 5 "$_services_dir/a11y.log")" >&2
    return 1
  fi
}

# The launcher starts the bus, and the bus the registry: all of them end,
# the last started first, so that each is reaped by the one that started it.
stop_a11y() {
  [ -n "$_a11y_pid" ] || return 0
  local all=() next=("$_a11y_pid") p i
  while [ ${#next[@]} -gt 0 ]; do
    all+=("${next[@]}")
    next=($(for p in "${next[@]}"; do pgrep -P "$p" || true; done))
  done
  for ((i = ${#all[@]} - 1; i >= 0; i--)); do _end_pid "${all[i]}"; done
  _a11y_pid=""
}

start_services() {
  start_x && start_pulse && start_tray && start_cups && start_web "$@"
}

# Ends what was started here, newest first, and removes the folder.
stop_services() {
  local i
  stop_a11y
  for ((i = ${#_pids[@]} - 1; i >= 0; i--)); do _end_pid "${_pids[i]}"; done
  _pids=()
  _xvfb_pid="" _pulse_pid="" _cupsd_pid="" _tray_pid="" _web_pid="" _wm_pid="" _dbus_pid="" _sni_pid="" _a11y_pid=""
  if [ -n "$_services_dir" ]; then
    rm -rf "$_services_dir"
    _services_dir=""
    _restore_env
  fi
  return 0
}
