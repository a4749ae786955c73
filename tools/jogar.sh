#!/usr/bin/env bash
# Installs what is missing, builds the game with its sounds and maps, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/instalar-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DULVARIM_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
cd build && exec ./zambrel
