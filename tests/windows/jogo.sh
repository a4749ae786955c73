#!/usr/bin/env bash
# The Windows game started under wine as a player starts it: unzipped layout,
# the screen reader's client (a recording stand-in) in library/, a user data
# folder whose path has accents, sound through SDL's disk driver, no screen.
# Then the same game on a broken map file must end through the crash log; both
# sessions' recordings replay through repetir.exe.
#   jogo.sh build-folder nvda_gravador.dll [sound-pack folder]
set -u
build=$1 gravador=$2 sons=${3:-}
wine=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine64.sh
falhas=0
falhar() { echo "FALHA ($etapa): $*"; falhas=$((falhas + 1)); }
windows() { echo "Z:${1//\//\\}"; }  # wine's Z: drive is the Linux root

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
jogo=$raiz/ulvarim
mkdir -p "$jogo/library" "$jogo/mapas" "$raiz/trabalho"
cp "$build"/zambrel.exe "$build"/repetir.exe "$build"/*.dll "$jogo/"
cp "$build"/mapas/*.json "$jogo/mapas/" 2>/dev/null
cp "$gravador" "$jogo/library/nvdaControllerClient64.dll"
if [ -n "$sons" ] && [ -d "$sons" ]; then cp -r "$sons" "$jogo/sons"; fi
dados="$raiz/José Conceição"
mkdir -p "$dados"

# Wine sets APPDATA in every program it starts from its own user profile, so
# the game's data root is chosen there, in a wine prefix of this test's own.
export ULVARIM_WINEPREFIX=${ULVARIM_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/ulvarim-wine}-jogo
"$wine" reg add 'HKCU\Volatile Environment' /v APPDATA /d "$(windows "$dados")" /f >/dev/null 2>&1

rodar() {  # roteiro
  rm -f "$raiz/registro.txt" "$raiz/audio.raw" "$raiz/trabalho/zambrel.log"
  (cd "$raiz/trabalho" &&
    ULVARIM_NVDA_REGISTRO=$(windows "$raiz/registro.txt") ULVARIM_NVDA_ROTEIRO=$1 \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$(windows "$raiz/audio.raw") \
    timeout 300 "$wine" "$jogo/zambrel.exe" >"$raiz/saida.txt" 2>&1)
}

etapa="início e fechar a janela"
rodar "Jogar>fechar@2000"
status=$?
[ "$status" = 0 ] || falhar "status $status: $(head -c 500 "$raiz/saida.txt")"
config="$dados/Tessalune/ulvarim/config.json"
esperado=$(printf '{\r\n    "nvda": true,\r\n    "volume_musica": 0.4,\r\n    "volume_efeitos": 0.85,\r\n    "player_name": "Vigia",\r\n    "tutorial_concluido": false,\r\n    "menu_music": true\r\n}' | od -An -c)
if [ ! -f "$config" ]; then
  falhar "sem $config; $(find "$raiz" -name config.json)"
else
  [ "$(od -An -c "$config")" = "$esperado" ] || falhar "config.json: $(od -c "$config" | head -8)"
fi
# The texts in order, the first after a cancel; whether the greeting cuts the
# first one off is the speech moment's rule, checked by the speech tests.
[ "$(head -n1 "$raiz/registro.txt" 2>/dev/null)" = cancelar ] || falhar "a primeira chamada não é cancelar"
primeiras=$(grep -v '^cancelar$' "$raiz/registro.txt" 2>/dev/null | head -n3)
esperadas=$(printf 'falar:Sistema iniciado.\nfalar:Ulvarim. Bem-vindo, Vigia.\nfalar:Jogar')
[ "$primeiras" = "$esperadas" ] || falhar "falas: $(cat "$raiz/registro.txt" 2>/dev/null)"
grep -q 'roteiro falhou' "$raiz/registro.txt" 2>/dev/null && falhar "o roteiro não chegou ao SDL"
[ -e "$raiz/trabalho/zambrel.log" ] && falhar "deixou zambrel.log: $(cat "$raiz/trabalho/zambrel.log")"
if [ -d "$jogo/sons" ]; then
  # Two seconds of the menu track went through SDL_mixer to the device.
  [ "$(tr -d '\0' <"$raiz/audio.raw" 2>/dev/null | head -c 64 | wc -c)" = 64 ] || falhar "áudio em silêncio"
else
  echo "sem pacote de sons: o áudio não foi conferido"
fi

etapa="gravação repetida de uma pasta com acentos"
# The session just played was recorded in the data folder; played again it
# says the same first lines, and ends as the session did.
(cd "$raiz/trabalho" && timeout 120 "$wine" "$jogo/repetir.exe" "$(windows "$dados/Tessalune/ulvarim/gravacao.rec")" \
  >"$raiz/repeticao.txt" 2>&1)
status=$?
[ "$status" = 0 ] || falhar "status $status: $(head -c 500 "$raiz/repeticao.txt")"
repetidas=$(tr -d '\r' <"$raiz/repeticao.txt" | head -n3)
[ "$repetidas" = "$(printf 'Sistema iniciado.\nUlvarim. Bem-vindo, Vigia.\nJogar')" ] ||
  falhar "falas repetidas: $(head -c 500 "$raiz/repeticao.txt")"

etapa="mapa quebrado"
printf '{ "paredes": [ [1, 2], ' >"$jogo/mapas/zona_segura.json"
# A player who has chosen a difficulty before: "Jogar" goes straight to the
# campaign instead of asking (the question's words have accents, which the
# stand-in cannot match under wine).
printf '{"dificuldade": "original"}' >"$config"
rodar "Jogar>enter"
status=$?
log=$raiz/trabalho/zambrel.log
[ "$status" = 124 ] && falhar "não terminou"
if [ ! -f "$log" ]; then
  falhar "sem zambrel.log (status $status): $(head -c 500 "$raiz/saida.txt")"
else
  [ "$(head -n1 "$log")" = $'--- LOG DE ERRO CRÍTICO ---\r' ] || falhar "cabeçalho: $(head -n1 "$log" | od -c)"
  grep -q 'zona_segura.json' "$log" || falhar "o log não nomeia o mapa: $(cat "$log")"
fi
# Beside the log, the session's recording replays to the same failure.
etapa="gravação da falha"
if [ ! -f "$raiz/trabalho/zambrel.rec" ]; then
  falhar "sem zambrel.rec ao lado do log"
else
  (cd "$raiz/trabalho" && timeout 120 "$wine" "$jogo/repetir.exe" zambrel.rec >"$raiz/repeticao.txt" 2>"$raiz/erro.txt")
  status=$?
  [ "$status" = 1 ] || falhar "status $status: $(head -c 500 "$raiz/erro.txt")"
  grep -q 'O jogo encontrou um erro e precisa fechar' "$raiz/repeticao.txt" || falhar "sem a última fala: $(cat "$raiz/repeticao.txt")"
  grep -q 'ErroMapa' "$raiz/erro.txt" || falhar "a falha não é a do mapa: $(cat "$raiz/erro.txt")"
fi

[ $falhas = 0 ] && echo "jogo sob wine: todos os casos passaram"
[ $falhas = 0 ]
