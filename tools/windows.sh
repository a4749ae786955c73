#!/usr/bin/env bash
# Windows build, made on Debian 12 (as root, or with sudo):
#   bash tools/windows.sh            packages, libraries, game, dist/ulvarim-windows-x64.zip
#   bash tools/windows.sh testes     the same, then the Windows test suite under wine
# Stages may also be named one by one: pacotes bibliotecas nativo jogo zip testes.
# The Windows libraries are cross-built once from Debian's own source packages
# into a cache outside the clone, keyed by their versions.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$PWD
HOST=x86_64-w64-mingw32
CACHE_RAIZ=${ULVARIM_WINDOWS_CACHE:-/var/cache/ulvarim-windows}
NATIVO=$(realpath -m "${ULVARIM_WINDOWS_NATIVO:-build-windows-nativo}")
CRUZADO=$(realpath -m "${ULVARIM_WINDOWS_BUILD:-build-windows}")
JOBS=${JOBS:-$(nproc)}
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

pacotes() {
  bash tools/instalar-dependencias.sh
  local lista=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
               mingw-w64-x86-64-dev wine wine64 dpkg-dev zip unzip) falta=()
  for p in "${lista[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || falta+=("$p")
  done
  if [ ${#falta[@]} -gt 0 ]; then
    $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
    $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${falta[@]}"
  fi
}

# Debian's version of each library (binary package), plus the compiler's.
versao() { apt-cache show --no-all-versions "$1" | sed -n 's/^Version: //p' | head -n1; }
chave() {
  echo "sdl2-$(versao libsdl2-dev)_mixer-$(versao libsdl2-mixer-dev)_ttf-$(versao libsdl2-ttf-dev)_freetype-$(versao libfreetype-dev)_gtest-$(versao googletest)_gcc-$(versao g++-mingw-w64-x86-64-posix)" | tr -c 'A-Za-z0-9._+\n-' '_'
}
PREFIXO=""
prefixo() { PREFIXO=$CACHE_RAIZ/$(chave)/prefix; }

LISTA_FONTES=/etc/apt/sources.list.d/ulvarim-windows-fontes.sources
tirar_fontes() { $SUDO rm -f "$LISTA_FONTES"; }

# One step per library, each marked done in the prefix, so an interrupted
# first run resumes where it stopped.
feito() { [ -f "$PREFIXO/.feito-$1" ]; }
marcar() { touch "$PREFIXO/.feito-$1"; }

bibliotecas() {
  prefixo
  if [ -f "$PREFIXO/.pronto" ]; then
    echo "== bibliotecas Windows já prontas em $PREFIXO =="
    return
  fi
  local trab=$CACHE_RAIZ/trabalho
  $SUDO mkdir -p "$trab" "$PREFIXO"
  [ -n "$SUDO" ] && $SUDO chown -R "$(id -u):$(id -g)" "$CACHE_RAIZ"

  if ! feito fontes; then
    # Debian's source packages, from a list file of our own, removed afterwards.
    rm -rf "$trab" && mkdir -p "$trab"
    trap tirar_fontes EXIT
    cat <<FONTES | $SUDO tee "$LISTA_FONTES" >/dev/null
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
FONTES
    $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq \
      -o Dir::Etc::sourcelist="$LISTA_FONTES" -o Dir::Etc::sourceparts=- -o APT::Get::List-Cleanup=0
    (cd "$trab" && apt-get source -qq \
      -o Dir::Etc::sourcelist="$LISTA_FONTES" -o Dir::Etc::sourceparts=- \
      libsdl2 libsdl2-mixer libsdl2-ttf freetype)
    tirar_fontes
    trap - EXIT
    marcar fontes
  fi

  export PKG_CONFIG_LIBDIR=$PREFIXO/lib/pkgconfig PKG_CONFIG_PATH=$PREFIXO/lib/pkgconfig
  export PATH=$PREFIXO/bin:$PATH
  local comum=(--host=$HOST --prefix="$PREFIXO")
  local cmake_cruzado=(-DCMAKE_TOOLCHAIN_FILE="$RAIZ/cmake/mingw-w64.cmake" -DULVARIM_WINDOWS_PREFIXO="$PREFIXO"
                       -DCMAKE_INSTALL_PREFIX="$PREFIXO" -DCMAKE_BUILD_TYPE=Release)
  pasta() { find "$trab" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -n1; }

  if ! feito freetype; then
    echo "== freetype =="
    (cd "$(pasta 'freetype-*')" && CC=$HOST-gcc-posix ./configure "${comum[@]}" --enable-static --disable-shared \
       --with-zlib=no --with-bzip2=no --with-png=no --with-harfbuzz=no --with-brotli=no >/dev/null \
     && make -j"$JOBS" >/dev/null 2>&1 && make install >/dev/null)
    marcar freetype
  fi

  if ! feito sdl2; then
    echo "== SDL2 =="
    (cd "$(pasta 'libsdl2-2*')" && CC=$HOST-gcc-posix ./configure "${comum[@]}" --enable-shared --disable-static >/dev/null \
     && make -j"$JOBS" >/dev/null 2>&1 && make install >/dev/null)
    marcar sdl2
  fi

  if ! feito sdl2_mixer; then
    echo "== SDL2_mixer =="
    # Ogg through the bundled stb_vorbis, MP3 through dr_mp3, WAV built in.
    cmake -S "$(pasta 'libsdl2-mixer-*')" -B "$trab/mixer" "${cmake_cruzado[@]}" -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
      -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF \
      -DSDL2MIXER_MIDI=OFF >/dev/null
    cmake --build "$trab/mixer" -j"$JOBS" >/dev/null
    cmake --install "$trab/mixer" >/dev/null
    marcar sdl2_mixer
  fi

  if ! feito sdl2_ttf; then
    echo "== SDL2_ttf =="
    cmake -S "$(pasta 'libsdl2-ttf-*')" -B "$trab/ttf" "${cmake_cruzado[@]}" -DSDL2TTF_VENDORED=OFF \
      -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF >/dev/null
    cmake --build "$trab/ttf" -j"$JOBS" >/dev/null
    cmake --install "$trab/ttf" >/dev/null
    marcar sdl2_ttf
  fi

  if ! feito gtest; then
    echo "== GoogleTest =="
    cmake -S /usr/src/googletest -B "$trab/gtest" "${cmake_cruzado[@]}" >/dev/null
    cmake --build "$trab/gtest" -j"$JOBS" >/dev/null
    cmake --install "$trab/gtest" >/dev/null
    marcar gtest
  fi

  # nlohmann-json is header-only; its CMake files find the headers beside them.
  mkdir -p "$PREFIXO/include" "$PREFIXO/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIXO/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIXO/share/cmake/"

  rm -rf "$trab"
  touch "$PREFIXO/.pronto"
  echo "== bibliotecas Windows em $PREFIXO =="
}

# The sound pack is synthesised by a native tool: the Linux build makes it.
# An existing Linux build folder (ULVARIM_WINDOWS_NATIVO) is reused as it is.
nativo() {
  [ -f "$NATIVO/CMakeCache.txt" ] ||
    cmake -S . -B "$NATIVO" -DCMAKE_BUILD_TYPE=Release -DULVARIM_TESTS=OFF >/dev/null
  cmake --build "$NATIVO" --target pacote_sons -j"$JOBS"
}

jogo() {
  prefixo
  cmake -S . -B "$CRUZADO" -DCMAKE_TOOLCHAIN_FILE="$RAIZ/cmake/mingw-w64.cmake" \
    -DULVARIM_WINDOWS_PREFIXO="$PREFIXO" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DULVARIM_CONTEUDO=OFF -DULVARIM_SONS_NATIVOS="$NATIVO/sons" \
    ${ULVARIM_WINDOWS_TESTES:+-DULVARIM_TESTS=$ULVARIM_WINDOWS_TESTES} >/dev/null
  cmake --build "$CRUZADO" -j"$JOBS"
}

zip_() {
  local pasta=dist/ulvarim
  rm -rf "$pasta" dist/ulvarim-windows-x64.zip
  mkdir -p "$pasta/library"
  cp "$CRUZADO/Ulvarim.exe" "$CRUZADO/zambrel.exe" "$CRUZADO/repetir.exe" "$CRUZADO"/*.dll "$pasta/"
  cp -r "$NATIVO/sons" "$pasta/sons"
  cp -r "$CRUZADO/mapas" "$pasta/mapas"
  # Texts for players in Windows' form (CR LF); the credits once, at the top.
  texto() { cmake -DENTRADA="$1" -DSAIDA="$2" -DSISTEMA=windows -P cmake/texto_jogador.cmake; }
  texto LEIA-ME.txt "$pasta/LEIA-ME.txt"
  texto READ-ME.txt "$pasta/READ-ME.txt"
  texto tools/windows/LEIA-ME.txt "$pasta/library/LEIA-ME.txt"
  texto "$NATIVO/sons/CREDITOS.txt" "$pasta/CREDITOS.txt"
  rm "$pasta/sons/CREDITOS.txt"
  $HOST-strip --strip-debug "$pasta"/*.exe "$pasta"/*.dll
  (cd dist && zip -qr -9 ulvarim-windows-x64.zip ulvarim)
  rm -rf "$pasta"
  echo "== $(du -h dist/ulvarim-windows-x64.zip | cut -f1) dist/ulvarim-windows-x64.zip =="
}

testes() {
  local estado=0
  (cd "$CRUZADO" && ctest --output-on-failure -j"$JOBS" --timeout 900) || estado=$?
  # The zip as a player gets it: its top folder, and the game started from it.
  local gravador
  gravador=$(find "$CRUZADO/tests" -maxdepth 1 -name '*nvda_gravador.dll' | head -n1)
  bash tests/windows/zip.sh dist/ulvarim-windows-x64.zip "$gravador" || estado=$?
  local prefixo_wine=${ULVARIM_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/ulvarim-wine}
  for p in "$prefixo_wine" "$prefixo_wine-jogo"; do
    # No server left in a prefix is not a failure of the tests.
    [ -d "$p" ] && WINEPREFIX=$p /usr/lib/wine/wineserver -k 2>/dev/null || true
  done
  return $estado
}

etapas=("$@")
[ ${#etapas[@]} -eq 0 ] && etapas=(pacotes bibliotecas nativo jogo zip)
[ "${etapas[*]}" = testes ] && etapas=(pacotes bibliotecas nativo jogo zip testes)
for e in "${etapas[@]}"; do
  case $e in
    pacotes|bibliotecas|nativo|jogo|testes) "$e" ;;
    zip) zip_ ;;
    *) echo "etapa desconhecida: $e" >&2; exit 2 ;;
  esac
done
