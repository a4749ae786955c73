#!/usr/bin/env bash
# The Windows zip as a new player opens it, under wine: its top folder says
# what to start and how to get help (LEIA-ME.txt, CR LF), holds the credits
# once, and its start program, Ulvarim.exe, opens the game's window and speaks;
# the NVDA entry names the voice actually used when the screen reader does not
# take the texts; repetir.exe opened with no recording explains itself.
#   zip.sh ulvarim-windows-x64.zip nvda_gravador.dll
set -u
zip=$1 gravador=$2
wine=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine64.sh
falhas=0
falhar() { echo "FALHA ($etapa): $*"; falhas=$((falhas + 1)); }
windows() { echo "Z:${1//\//\\}"; }  # wine's Z: drive is the Linux root

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
etapa="o zip"
unzip -q "$zip" -d "$raiz" || falhar "não abriu $zip"
jogo=$raiz/ulvarim
[ "$(cd "$raiz" && ls)" = ulvarim ] || falhar "o zip não tem uma só pasta ulvarim: $(cd "$raiz" && ls)"

# Every line ends in CR LF, and the text is UTF-8.
crlf() {
  local linhas com_cr
  linhas=$(wc -l <"$1")
  com_cr=$(grep -c $'\r$' "$1")
  [ "$linhas" -gt 0 ] && [ "$linhas" = "$com_cr" ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] &&
    iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1
}

etapa="pasta de cima"
# Listed by a Windows program, as Explorer would show it.
topo=$(cd "$raiz" && "$wine" cmd /c dir /b "$(windows "$jogo")" 2>/dev/null | tr -d '\r')
for f in LEIA-ME.txt READ-ME.txt CREDITOS.txt Ulvarim.exe zambrel.exe repetir.exe library sons mapas; do
  grep -qx "$f" <<<"$topo" || falhar "sem $f no topo: $(echo $topo)"
done
[ -e "$jogo/sons/CREDITOS.txt" ] && falhar "os créditos se repetem em sons/"

# The player's first text in Portuguese, and in English beside it (which also
# says how to switch the game to English).
for etapa in LEIA-ME.txt READ-ME.txt; do
  leia=$jogo/$etapa
  crlf "$leia" || falhar "não é UTF-8 com CR LF em toda linha: $(od -c "$leia" | head -3)"
  palavras=(Ulvarim.exe F1 nvdaControllerClient64.dll library repetir.exe '%APPDATA%' zambrel.log CREDITOS.txt)
  [ "$etapa" = READ-ME.txt ] && palavras+=(Idioma)
  for palavra in "${palavras[@]}"; do
    grep -qF "$palavra" "$leia" || falhar "não fala de $palavra"
  done
  grep -qE '^\[(windows|linux)\]' "$leia" && falhar "sobraram marcas da fonte"
  [ "$(wc -w <"$leia")" -le 200 ] || falhar "longo demais para ouvir em um minuto: $(wc -w <"$leia") palavras"
done
for f in CREDITOS.txt library/LEIA-ME.txt; do
  crlf "$jogo/$f" || falhar "$f não é UTF-8 com CR LF"
done

# The player's data folder, in a wine prefix of this test's own, with accents.
export ULVARIM_WINEPREFIX=${ULVARIM_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/ulvarim-wine}-zip
dados="$raiz/Conceição"
mkdir -p "$dados" "$raiz/trabalho"
trap 'WINEPREFIX=$ULVARIM_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null; rm -rf "$raiz"' EXIT
# The key lives only as long as the wine server, which ends a few seconds
# after its last program: it is set just before each program starts.
export DADOS_WINDOWS=$(windows "$dados")
cat >"$raiz/com_dados.sh" <<'FIM'
"$1" reg add 'HKCU\Volatile Environment' /v APPDATA /d "$DADOS_WINDOWS" /f >/dev/null 2>&1
exec "$@"
FIM
cp "$gravador" "$jogo/library/nvdaControllerClient64.dll"

rodar() {  # roteiro status programa...
  local roteiro=$1 status=$2
  shift 2
  rm -f "$raiz/registro.txt" "$raiz/trabalho/zambrel.log"
  (cd "$raiz/trabalho" &&
    ULVARIM_NVDA_REGISTRO=$(windows "$raiz/registro.txt") ULVARIM_NVDA_ROTEIRO=$roteiro ULVARIM_NVDA_STATUS=$status \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$(windows "$raiz/audio.raw") \
    timeout 300 "$@" >"$raiz/saida.txt" 2>&1)
}
falas() { grep -v '^cancelar$' "$raiz/registro.txt" 2>/dev/null | sed 's/^falar://'; }

etapa="Ulvarim.exe abre o jogo"
if command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null; then
  # A real window on a virtual screen, looked for by its title while the game runs.
  cat >"$raiz/com_janela.sh" <<'FIM'
bash "$COM_DADOS" "$@" &
jogo=$!
for _ in $(seq 1 120); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Ulvarim"' && { echo janela >"$JANELA"; break; }
  sleep 0.5
done
wait $jogo
FIM
  rodar "Jogar>fechar@8000" 0 xvfb-run -a env -u SDL_VIDEODRIVER JANELA="$raiz/janela.txt" \
    COM_DADOS="$raiz/com_dados.sh" bash "$raiz/com_janela.sh" "$wine" "$jogo/Ulvarim.exe"
  status=$?
  [ -f "$raiz/janela.txt" ] || falhar "nenhuma janela \"Ulvarim\" apareceu"
else
  echo "sem xvfb-run ou xwininfo: a janela é a do driver de vídeo sem tela"
  SDL_VIDEODRIVER=dummy rodar "Jogar>fechar@2000" 0 bash "$raiz/com_dados.sh" "$wine" "$jogo/Ulvarim.exe"
  status=$?
fi
[ "$status" = 0 ] || falhar "status $status: $(head -c 500 "$raiz/saida.txt")"
primeiras=$(falas | head -n3)
[ "$primeiras" = "$(printf 'Sistema iniciado.\nUlvarim. Bem-vindo, Vigia.\nJogar')" ] ||
  falhar "falas: $(head -c 500 "$raiz/registro.txt" 2>/dev/null)"
grep -q 'roteiro falhou' "$raiz/registro.txt" 2>/dev/null && falhar "o roteiro não chegou ao SDL"
[ -f "$dados/Tessalune/ulvarim/config.json" ] || falhar "o jogo não guardou as configurações: $(find "$raiz" "$ULVARIM_WINEPREFIX/drive_c/users" -name config.json)"
[ -e "$raiz/trabalho/zambrel.log" ] && falhar "deixou zambrel.log: $(cat "$raiz/trabalho/zambrel.log")"

etapa="voz em uso, leitor de tela fechado"
# The client refuses every text, as NVDA's does while NVDA is closed: the game
# speaks with Windows' voice if wine gives one, else prints; the NVDA entry and
# the main menu's first words must name whichever it was.
# (The script's texts are plain ASCII: see nvda_gravador.cpp.)
roteiro="Jogar>baixo|Tutorial>baixo|Sons do jogo>baixo|Tutorial>enter@1500"
roteiro+="|Volume de efeitos, 85 por cento>baixo|Volume de efeitos, 85 por cento>baixo@1000"
roteiro+="|Volume de efeitos, 85 por cento>fechar@4000|Menu principal.>fechar"
SDL_VIDEODRIVER=dummy rodar "$roteiro" 1 bash "$raiz/com_dados.sh" "$wine" "$jogo/Ulvarim.exe"
status=$?
[ "$status" = 0 ] || falhar "status $status: $(head -c 500 "$raiz/saida.txt")"
falas | grep -qxF "Volume de música, 40 por cento" || falhar "o roteiro não chegou à entrada NVDA: $(falas)"
if tr -d '\r' <"$raiz/saida.txt" | grep -qxF "Volume de música, 40 por cento"; then
  rota="NVDA: ligado, mas sem voz; texto no terminal"
  tr -d '\r' <"$raiz/saida.txt" | grep -qxF "$rota" || falhar "o texto saiu no terminal e a entrada não o disse"
else
  rota="NVDA: ligado, mas não encontrado; fala a voz do Windows"
fi
echo "voz sob wine: $rota"
falas | grep -qxF "$rota" || falhar "a entrada NVDA não disse \"$rota\": $(falas | grep NVDA)"
[ "$(falas | sed -n 3p)" = "$rota" ] || falhar "o menu principal não disse a voz ao começar: $(falas | head -n4)"

etapa="repetir.exe sem arquivo"
(cd "$raiz/trabalho" && timeout 60 "$wine" "$jogo/repetir.exe" </dev/null >"$raiz/repetir.txt" 2>&1)
status=$?
[ "$status" = 124 ] && falhar "esperou uma tecla sem ter console próprio"
[ "$status" = 2 ] || falhar "status $status"
for frase in "repete uma partida gravada" "Não é para jogar" "Ulvarim.exe" "gravacao.rec" "zambrel.rec" "Uso: repetir.exe"; do
  grep -qF "$frase" "$raiz/repetir.txt" || falhar "não diz \"$frase\": $(cat "$raiz/repetir.txt")"
done

etapa="repetir.exe no seu próprio console"
# As after a double-click: a console of its own (a terminal that wine opens
# for it alone). The explanation stays until a key is pressed.
if command -v script >/dev/null; then
  sem_cores() { sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$1" 2>/dev/null; }
  mkfifo "$raiz/teclado"
  (cd "$raiz/trabalho" &&
    timeout 120 script -qec "$wine $jogo/repetir.exe" /dev/null <"$raiz/teclado" >"$raiz/console.txt" 2>&1
   echo $? >"$raiz/console.status") &
  exec 7>"$raiz/teclado"
  for _ in $(seq 1 120); do
    sem_cores "$raiz/console.txt" | grep -q Pressione && break
    sleep 0.5
  done
  sem_cores "$raiz/console.txt" | grep -q Pressione || falhar "não pediu uma tecla: $(sem_cores "$raiz/console.txt")"
  sleep 2
  [ -f "$raiz/console.status" ] && falhar "fechou sem esperar a tecla"
  printf x >&7
  exec 7>&-
  wait
  [ "$(cat "$raiz/console.status")" = 2 ] || falhar "status $(cat "$raiz/console.status") depois da tecla"
else
  echo "sem script: o console próprio não foi conferido"
fi

[ $falhas = 0 ] && echo "zip sob wine: todos os casos passaram"
[ $falhas = 0 ]
