#!/usr/bin/env bash
# How long the build takes to answer a change, in a build folder already
# configured (default: build):
#   bash tools/medir_compilacao.sh [PASTA] [JOBS] [ARQUIVO]
# Prints the wall time of a build with nothing to do (median of 5) and of a
# build after one rule file is touched (ARQUIVO, by default
# includes/game/pistas.cpp, the slowest to compile; median of 3, with ccache
# off so it really compiles), with the generator, the linker, the programs
# linked again and the machine's load.
set -euo pipefail
cd "$(dirname "$0")/.."
pasta=${1:-build}
jobs=${2:-4}
arquivo=${3:-includes/game/pistas.cpp}
[ -f "$pasta/CMakeCache.txt" ] || { echo "sem build configurado em $pasta" >&2; exit 2; }

# Seconds of one build, as a decimal.
uma() {
  local t0 t1
  t0=$(date +%s.%N)
  cmake --build "$pasta" -j"$jobs" >/dev/null
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc
}
mediana() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "%.2f", v[int((NR + 1) / 2)]}'; }

cmake --build "$pasta" -j"$jobs" >/dev/null
vazias=()
for _ in 1 2 3 4 5; do vazias+=("$(uma)"); done
tocadas=()
for _ in 1 2 3; do
  touch "$arquivo"
  tocadas+=("$(CCACHE_DISABLE=1 uma)")
done
gerador=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$pasta/CMakeCache.txt")
ligador=$(sed -n 's/^ULVARIM_TEM_LIGADOR_\([a-z]*\):INTERNAL=1$/\1/p' "$pasta/CMakeCache.txt")
testes=$(find "$pasta/tests" -maxdepth 1 -type f -name 'test*' -perm -u+x | wc -l)
# What the touched file makes link again, from one more build's own list.
touch "$arquivo"
religados=$(CCACHE_DISABLE=1 cmake --build "$pasta" -j"$jobs" | grep -c 'Linking CXX executable' || true)
echo "$pasta: $gerador, linker ${ligador:-the default}, -j$jobs, $testes test programs; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  no-op build:             $(mediana "${vazias[@]}") s (median of 5: ${vazias[*]})"
echo "  $arquivo touched: $(mediana "${tocadas[@]}") s (median of 3, ccache off: ${tocadas[*]}); $religados programs linked again"
