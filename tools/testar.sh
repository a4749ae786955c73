#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# once normally and once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/instalar-dependencias.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for variante in normal asan; do
  dir=build-teste-$variante
  opcoes=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ "$variante" = asan ] && opcoes=(-DCMAKE_BUILD_TYPE=Debug -DULVARIM_SANITIZE=ON)
  cmake -S . -B "$dir" "${opcoes[@]}" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
  echo "== testes ($variante) =="
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
done
