#!/usr/bin/env bash
# The crash log of a Windows program under wine: each route of the probe
# leaves zambrel.log in its working folder, every line ending in CR LF, with
# the failure's kind, message and trace; route 2 ends with a failure status.
#   crash.sh sonda_crash.exe
set -u
sonda=$1
wine=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine64.sh
falhas=0
falhar() { echo "FALHA ($modo): $*"; falhas=$((falhas + 1)); }

# mode | text the log must hold | "falha" when the status must be non-zero
while IFS='|' read -r modo esperado deve_falhar; do
  dir=$(mktemp -d)
  (cd "$dir" && "$wine" "$sonda" "$modo" >saida.txt 2>&1)
  status=$?
  log=$dir/zambrel.log
  if [ ! -f "$log" ]; then
    falhar "sem zambrel.log (status $status)"
  else
    [ "$(head -n1 "$log")" = $'--- LOG DE ERRO CRÍTICO ---\r' ] || falhar "cabeçalho: $(head -n1 "$log" | od -c | head -3)"
    sem_cr=$(grep -c $'[^\r]$\|^$' "$log")
    [ "$sem_cr" = 0 ] || falhar "$sem_cr linhas sem CR LF"
    grep -qF -- "$esperado" "$log" || falhar "falta \"$esperado\" no log"
    [ "$(grep -c 'Rastro' "$log")" -ge 1 ] || falhar "sem rastro"
  fi
  if [ "$deve_falhar" = falha ] && [ "$status" = 0 ]; then falhar "terminou com sucesso"; fi
  [ $falhas -gt 0 ] && { echo "--- log de $modo:"; cat "$log" 2>/dev/null | head -20; }
  rm -rf "$dir"
done <<'CASOS'
rota1|falha durante o jogo|
preparo|pasta de dados inacessível|falha
acesso|EXCEPTION_ACCESS_VIOLATION|falha
interrupcao|SIGINT|falha
terminate|std::terminate|falha
CASOS

# Where route 1's failure was raised: the first frame's offset, read back in
# the probe's own debug information, names the function that threw.
modo=rastro
dir=$(mktemp -d)
(cd "$dir" && "$wine" "$sonda" rota1 >/dev/null 2>&1)
base=$(x86_64-w64-mingw32-objdump -p "$sonda" | awk '/^ImageBase/ {print $2}')
deslocamento=$(grep -m1 -o 'sonda_crash.exe \[+0x[0-9a-f]*\]' "$dir/zambrel.log" | grep -o '0x[0-9a-f]*')
if [ -z "$deslocamento" ] || [ -z "$base" ]; then
  falhar "sem quadro da sonda: $(cat "$dir/zambrel.log" 2>/dev/null)"
else
  funcao=$(x86_64-w64-mingw32-addr2line -f -C -e "$sonda" "$(printf '0x%x' $((0x$base + deslocamento - 1)))" | head -n1)
  [[ "$funcao" == funcao_que_falha* ]] || falhar "o primeiro quadro é $funcao"
fi
rm -rf "$dir"

# A normal run leaves no log.
dir=$(mktemp -d)
modo=ok
(cd "$dir" && "$wine" "$sonda" ok >/dev/null 2>&1) || falhar "status $?"
[ -e "$dir/zambrel.log" ] && falhar "deixou zambrel.log"
rm -rf "$dir"

[ $falhas = 0 ] && echo "crash log sob wine: todos os casos passaram"
[ $falhas = 0 ]
