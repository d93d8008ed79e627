#!/usr/bin/env bash
# Starts and stops the desktop services the tests run against: an X server,
# a PulseAudio server with a null sink, a tray host, cupsd with a PDF printer
# and a loopback web server for the site. Source it, then call
# start_services; stop_services undoes it.

QUORVIX_SERVICES_DIR=${QUORVIX_SERVICES_DIR:-$(mktemp -d /tmp/quorvix-services.XXXXXX)}
_pids=()

_wait_for() { # seconds, command...
  local n=$(( $1 * 10 )); shift
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

start_x() {
  # Xvfb picks a free display number itself and reports it on a descriptor.
  # Servers starting at the same moment can still trip over each other, so
  # they start one at a time.
  local fifo="$QUORVIX_SERVICES_DIR/display" lock i pid
  exec {lock}>/tmp/.quorvix-xvfb-start.lock
  flock "$lock"
  : >"$fifo"
  # -noreset: a server that resets when its last client goes (our own
  # check just now) refuses the next connection for a moment.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" {lock}>&- >"$QUORVIX_SERVICES_DIR/xvfb.log" 2>&1 &
  pid=$!
  _pids+=($pid)
  for ((i = 0; i < 100; i++)); do [ -s "$fifo" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$fifo" | tr -d '[:space:]')"
  _wait_for 10 xdpyinfo
  local ok=$?
  flock -u "$lock"
  exec {lock}>&-
  if [ ! -s "$fifo" ] || [ $ok -ne 0 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "Xvfb did not start" >&2
    return 1
  fi
}

start_pulse() {
  export XDG_RUNTIME_DIR="$QUORVIX_SERVICES_DIR/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  pulseaudio --system=false --daemonize=yes --exit-idle-time=-1 -n \
    --load=module-null-sink --load=module-native-protocol-unix \
    --log-target=file:"$QUORVIX_SERVICES_DIR/pulse.log" 2>/dev/null || true
  _wait_for 10 pactl info || { echo "PulseAudio did not start" >&2; return 1; }
  # The null sink idles at a long latency; a silent low-latency stream keeps
  # playback blocking for a sound's real length.
  pacat --playback --raw --latency-msec=20 </dev/zero >/dev/null 2>&1 &
  _pids+=($!)
}

start_tray() {
  trayer --edge top --align right --widthtype pixel --width 200 --height 32 \
    >"$QUORVIX_SERVICES_DIR/trayer.log" 2>&1 &
  _pids+=($!)
  _wait_for 10 xdotool search --classname panel || true
}

start_cups() {
  mkdir -p "$QUORVIX_SERVICES_DIR/pdf"
  if [ -w /etc/cups ]; then
    sed -i "s|^#\?Out .*|Out $QUORVIX_SERVICES_DIR/pdf|" /etc/cups/cups-pdf.conf 2>/dev/null || true
    sed -i "s|^#\?AnonDirName .*|AnonDirName $QUORVIX_SERVICES_DIR/pdf|" /etc/cups/cups-pdf.conf 2>/dev/null || true
  fi
  export QUORVIX_PDF_DIR="$QUORVIX_SERVICES_DIR/pdf"
  if ! pgrep -x cupsd >/dev/null; then
    cupsd >/dev/null 2>&1 || true
  fi
  _wait_for 15 lpstat -r || { echo "cupsd did not start" >&2; return 0; }
  if ! lpstat -p PDF >/dev/null 2>&1; then
    lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || true
  fi
  lpadmin -d PDF 2>/dev/null || true
  # cupsd and cups-pdf.conf are shared by every run on the machine, so a
  # second run would move the first one's PDFs. Each run also gets a queue
  # of its own (cups-pdf:/<queue> reads cups-pdf-<queue>.conf), made this
  # session's default through PRINTER and LPDEST.
  local q
  q="PDF_$(basename "$QUORVIX_SERVICES_DIR" | tr -c 'A-Za-z0-9_\n' '_')"
  if [ -w /etc/cups ] && [ -f /etc/cups/cups-pdf.conf ]; then
    sed -e "s|^#\?Out .*|Out $QUORVIX_PDF_DIR|" -e "s|^#\?AnonDirName .*|AnonDirName $QUORVIX_PDF_DIR|" \
      /etc/cups/cups-pdf.conf >"/etc/cups/cups-pdf-$q.conf" &&
      lpadmin -p "$q" -E -v "cups-pdf:/$q" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null &&
      export PRINTER="$q" LPDEST="$q" && _cups_queue="$q"
  fi
  return 0
}

start_web() {
  local root="${1:-$(pwd)/site}"
  [ -d "$root" ] || return 0
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root" \
    >"$QUORVIX_SERVICES_DIR/web.log" 2>&1 &
  _pids+=($!)
  export QUORVIX_SITE="http://127.0.0.1:$port"
  _wait_for 10 python3 -c "import urllib.request; urllib.request.urlopen('$QUORVIX_SITE/')" || true
}

start_services() {
  start_x && start_pulse && start_tray && start_cups && start_web "$@"
}

stop_services() {
  local p
  for p in "${_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  pulseaudio --kill 2>/dev/null || true
  if [ -n "${_cups_queue:-}" ]; then
    lpadmin -x "$_cups_queue" 2>/dev/null || true
    rm -f "/etc/cups/cups-pdf-$_cups_queue.conf"
    _cups_queue=""
  fi
  wait 2>/dev/null || true
}
