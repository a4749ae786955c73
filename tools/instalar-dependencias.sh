#!/usr/bin/env bash
# Installs every Debian 12 package the game, its tests and its content build need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
PACOTES=(
  build-essential cmake pkg-config git ccache
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libfontconfig-dev fonts-liberation2
  googletest libgtest-dev libbenchmark-dev
  libspeechd-dev
  sox libsox-fmt-all vorbis-tools lame
  freedoom lugaru-data
  xvfb xdotool clang libclang-rt-14-dev
)
falta=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || falta+=("$p")
done
if [ ${#falta[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${falta[@]}"
fi
