#!/usr/bin/env bash
# Installs the Debian 12 packages a purpose needs; safe to run again (apt-get
# skips what is already there).
#
#   bash tools/instalar-dependencias.sh jogo     building the game with its
#                                                sound pack, and playing it
#   bash tools/instalar-dependencias.sh          everything: the above, and what
#                                                the tests, benchmarks and CI add
set -euo pipefail

# Building and playing. Speech is part of playing: the game talks through
# speech-dispatcher and its espeak-ng module, whose data (espeak-ng-data)
# holds the Brazilian Portuguese voice; without them a player hears nothing.
JOGO=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libfontconfig-dev libspeechd-dev
  sox libsox-fmt-all vorbis-tools lame freedoom lugaru-data
  fonts-liberation2
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng-data
)
# What the tests, the benchmarks, the fuzzers and CI's builds add.
TESTES=(
  git ccache
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool clang libclang-rt-14-dev ninja-build lld
  python3-pygame
)

case "${1:-tudo}" in
  jogo) PACOTES=("${JOGO[@]}") ;;
  tudo) PACOTES=("${JOGO[@]}" "${TESTES[@]}") ;;
  *)
    echo "uso: bash tools/instalar-dependencias.sh [jogo]" >&2
    exit 2
    ;;
esac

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
