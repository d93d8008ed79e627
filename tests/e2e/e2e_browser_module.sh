#!/usr/bin/env bash
# The web engine stays out of the program until a browser window opens: the
# executable does not link it, a running program has not loaded it, and the
# module beside the executable offers the entry the windows look for. The
# site's pages are served with their titles.
set -euo pipefail

bin=${QUORVIX_BIN:?QUORVIX_BIN names the folder of the built program}
src=${QUORVIX_SOURCE:?QUORVIX_SOURCE names the source tree}
work=$(mktemp -d /tmp/quorvix-e2e-browser.XXXXXX)
app=""
web=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  if declare -F stop_services >/dev/null; then stop_services; fi
  [ -n "$web" ] && kill "$web" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "failed at line $LINENO" >&2' ERR

# 1. Not linked.
if ldd "$bin/quorvix" | grep -i webengine; then
  echo "the executable links the web engine" >&2
  exit 1
fi

# 2. The module and its entry point.
module="$bin/libquorvix_browser.so"
[ -f "$module" ] || { echo "no browser module beside the executable" >&2; exit 1; }
nm -D --defined-only "$module" | grep -w quorvix_create_web_pane >/dev/null
ldd "$module" | grep libQt6WebEngineWidgets >/dev/null

# 3. A running program has not loaded it.
# Xvfb through the shared start-up, which keeps simultaneous servers apart.
source "${QUORVIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}/scripts/services.sh"
start_x
export PULSE_SERVER=unix:/nonexistent/quorvix-e2e HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
"$bin/quorvix" >"$work/quorvix.log" 2>&1 &
app=$!
for ((i = 0; i < 100; i++)); do
  xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1 && break
  kill -0 "$app" 2>/dev/null || { echo "program ended early" >&2; cat "$work/quorvix.log" >&2; exit 1; }
  sleep 0.1
done
if grep -i -e webengine -e quorvix_browser "/proc/$app/maps"; then
  echo "the web engine was loaded at start-up" >&2
  exit 1
fi
kill "$app"; app=""

# 4. The pages, each with its title, from a loopback server of our own.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$src/site" >"$work/web.log" 2>&1 &
web=$!
python3 - "$port" <<'PY'
import re, sys, time, urllib.request
base = f"http://127.0.0.1:{sys.argv[1]}"
pages = {
    "/default.htm": "Buy the Rubber Stamp",
    "/FAQs_bone_flip_off_give_vulgar_hand_gesture_epithet.htm": "Frequently Asked Questions",
    "/READMEREG.htm": "Read Me and Registration",
}
for _ in range(50):
    try:
        urllib.request.urlopen(base + "/", timeout=1)
        break
    except OSError:
        time.sleep(0.1)
for path, words in pages.items():
    html = urllib.request.urlopen(base + path, timeout=5).read().decode("utf-8")
    title = re.search(r"<title>(.*?)</title>", html, re.S).group(1)
    assert words in title, (path, title)
    for link in re.findall(r'href="([^"]+)"', html):
        urllib.request.urlopen(base + "/" + link, timeout=5).read()
print("pages ok")
PY
echo "browser module ok"
