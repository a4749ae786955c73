#!/usr/bin/env bash
# The project's checks; CI runs the full one. Installs what is missing first.
#
#   bash tools/testar.sh          full run: GCC and clang, Release and Debug,
#                                 warnings as errors, every test (the GCC
#                                 Debug build under AddressSanitizer +
#                                 UndefinedBehaviorSanitizer)
#   bash tools/testar.sh rapido   quick run: one plain build of the rules'
#                                 tests only (world and player actions, the
#                                 shipped maps), no sound pack, no sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
modo=${1:-completo}
case "$modo" in
  completo | rapido) ;;
  *)
    echo "uso: bash tools/testar.sh [rapido]" >&2
    exit 2
    ;;
esac
bash tools/instalar-dependencias.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  # Paths below the checkout count as relative, so another clone of the
  # project (CI's, a second worktree) reuses the same compiled objects.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  # The rules' precompiled standard headers: ccache keeps their objects only
  # when told that a header's macros and time stamps do not change them.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
fi
jobs=$(nproc)

# variante NOME CC CXX TIPO TESTES [opções do cmake...]
#   TESTES: "todos" builds everything and runs every test; "regras" builds
#   everything but runs only the rules' tests; "so-regras" builds and runs
#   only the rules' tests.
variante() {
  local nome=$1 cc=$2 cxx=$3 tipo=$4 testes=$5
  shift 5
  local dir=build-teste-$nome
  echo "== $nome: $cxx $tipo =="
  # Ninja where present, for a folder not yet configured (one made by
  # another generator keeps it: CMake refuses to switch).
  local gerador=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then gerador=(-G Ninja); fi
  cmake -S . -B "$dir" "${gerador[@]}" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE="$tipo" -DULVARIM_WERROR=ON "$@" >/dev/null
  if [ "$testes" = so-regras ]; then
    cmake --build "$dir" --target testes_regras -j"$jobs"
  else
    cmake --build "$dir" -j"$jobs"
  fi
  echo "== testes ($nome) =="
  local filtro=()
  [ "$testes" != todos ] && filtro=(-L regras)
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600 "${filtro[@]}")
}

if [ "$modo" = rapido ]; then
  # No debug information: the quick run is for seeing a rule pass or fail.
  variante rapido gcc g++ Debug so-regras -DULVARIM_CONTEUDO=OFF -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
  exit 0
fi

variante gcc-release gcc g++ Release todos
variante gcc-asan gcc g++ Debug todos -DULVARIM_SANITIZE=ON
variante clang-release clang clang++ Release todos -DULVARIM_CONTEUDO=OFF
variante clang-debug clang clang++ Debug regras -DULVARIM_CONTEUDO=OFF

# The same suite as Windows programs, cross-built with mingw-w64 and run under
# wine (plus the game itself started under wine), with the sound pack the
# GCC release build just made.
echo "== testes (windows, sob wine) =="
ULVARIM_WINDOWS_NATIVO=build-teste-gcc-release bash tools/windows.sh testes
