#!/usr/bin/env bash
# Installs the Debian packages a task needs, skipping what is installed.
# Usage: scripts/deps.sh build|run|test|assets ...
set -euo pipefail

build=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-webengine-dev libgl-dev
       libsndfile1-dev libpulse-dev)
run=(fonts-goudybookletter fonts-dejavu-core fonts-liberation2 sound-theme-freedesktop
     xvfb xauth x11-utils pulseaudio pulseaudio-utils)
test=(xvfb xauth x11-utils xclip xdotool trayer pulseaudio pulseaudio-utils sox
      cups cups-client cups-filters poppler-utils python3 imagemagick
      desktop-file-utils appstream clang clang-format libclang-rt-14-dev
      openbox dbus-daemon python3-dbus-next weston xwayland qt6-wayland xfce4-clipman
      at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-bin)
assets=(librsvg2-bin imagemagick sox espeak-ng fonts-blankenburg fonts-goudybookletter python3)

wanted=()
for set in "$@"; do
  case "$set" in
    build) wanted+=("${build[@]}") ;;
    run) wanted+=("${build[@]}" "${run[@]}") ;;
    test) wanted+=("${build[@]}" "${run[@]}" "${test[@]}") ;;
    assets) wanted+=("${assets[@]}") ;;
    *) echo "deps.sh: unknown set '$set'" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
