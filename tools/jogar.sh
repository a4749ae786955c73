#!/usr/bin/env bash
# Installs what building and playing need (speech included), builds the game
# with its sounds and maps, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/instalar-dependencias.sh jogo
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DULVARIM_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
cd build && exec ./zambrel
