# Recordings: the reader and recorder in-process, and the regression suite of
# committed sessions replayed by the real `repetir` and compared with their
# transcripts. A change that alters what a player hears shows up here as a
# transcript diff; see the README ("Gravações") to record a new one.
ulvarim_teste(test_gravacao test_gravacao.cpp ulvarim_base)
ulvarim_regras(test_gravacao)

set(ulvarim_gravacoes ${CMAKE_SOURCE_DIR}/tests/gravacoes)
function(ulvarim_repeticao nome status)
  add_test(NAME repeticao_${nome}
           COMMAND ${CMAKE_COMMAND} -DREPETIR=$<TARGET_FILE:repetir> "-DEMULADOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -DBASE=${ULVARIM_SAIDA} -DSTATUS=${status} -DRASCUNHO=${CMAKE_BINARY_DIR}/tests/rascunho_${nome}
                   ${ARGN} -P ${ulvarim_gravacoes}/conferir.cmake)
  set_tests_properties(repeticao_${nome} PROPERTIES TIMEOUT 300 LABELS repeticao)
endfunction()

foreach(sessao tutorial_concluido primeiro_tiro fase_vencida campanha_perdida campanha_continuada)
  ulvarim_repeticao(${sessao} 0 -DGRAVACAO=${ulvarim_gravacoes}/${sessao}.rec
                    -DESPERADO=${ulvarim_gravacoes}/${sessao}.txt)
endforeach()
# The first phase won again by a player who chose English (the same session
# with "idioma": "en" in its settings): every line in English.
ulvarim_repeticao(fase_vencida_ingles 0 -DGRAVACAO=${ulvarim_gravacoes}/fase_vencida_ingles.rec
                  -DESPERADO=${ulvarim_gravacoes}/fase_vencida_ingles.txt)
# The first phase won by a player who chose "Detalhe da fala": "breve".
ulvarim_repeticao(fase_vencida_breve 0 -DGRAVACAO=${ulvarim_gravacoes}/fase_vencida_breve.rec
                  -DESPERADO=${ulvarim_gravacoes}/fase_vencida_breve.txt)
# The first phase won again with the beacon and the wall tones on, scanning
# in the hub and in the phase (one scan heard whole, two cut short by a step)
# and switching the beacon off and on: heard as words, and with --sons as
# the cues it played.
ulvarim_repeticao(guia 0 -DGRAVACAO=${ulvarim_gravacoes}/guia.rec -DESPERADO=${ulvarim_gravacoes}/guia.txt)
ulvarim_repeticao(guia_sons 0 -DGRAVACAO=${ulvarim_gravacoes}/guia.rec -DSONS=1
                  -DESPERADO=${ulvarim_gravacoes}/guia_sons.txt)
# The first shot recorded again by the listener bot in version 3, which holds
# the player's orders where version 1 held keys: heard the same, word for word
# and sound for sound, as its version 1 twin.
ulvarim_repeticao(primeiro_tiro_v3 0 -DGRAVACAO=${ulvarim_gravacoes}/primeiro_tiro_v3.rec
                  -DESPERADO=${ulvarim_gravacoes}/primeiro_tiro.txt)
ulvarim_repeticao(primeiro_tiro_v3_sons 0 -DGRAVACAO=${ulvarim_gravacoes}/primeiro_tiro_v3.rec -DSONS=1
                  -DESPERADO=${ulvarim_gravacoes}/primeiro_tiro_sons.txt)
# The crash leaves its recording; played again it ends in the same failure.
ulvarim_repeticao(mapa_quebrado 1 -DGRAVACAO=${ulvarim_gravacoes}/mapa_quebrado.rec
                  -DESPERADO=${ulvarim_gravacoes}/mapa_quebrado.txt -DMAPA_QUEBRADO=zona_segura.json
                  "-DERRO=ErroMapa: Mapa \"zona_segura.json\" não é um JSON válido")
# Recordings that cannot be played get a clear message naming the file.
ulvarim_repeticao(arquivo_ausente 2 -DGRAVACAO=${CMAKE_BINARY_DIR}/tests/nao_existe.rec
                  "-DERRO=Gravação não encontrada: .*nao_existe\\.rec")
ulvarim_repeticao(arquivo_corrompido 2 -DGRAVACAO=${ulvarim_gravacoes}/conferir.cmake
                  "-DERRO=Gravação corrompida: .*conferir\\.cmake \\(linha 1: não é uma gravação do Ulvarim\\)")
# Opened with no file (a player's double-click), it says what it is for.
ulvarim_repeticao(sem_arquivo 2
                  "-DSAIDA=repete uma partida gravada do Ulvarim.*Não é para jogar.*gravacao\\.rec.*Uso: repetir")
# The same in the language of the player's settings (a Unix data folder, so
# not under wine).
if(NOT CMAKE_CROSSCOMPILING)
  ulvarim_repeticao(sem_arquivo_ingles 2 -DIDIOMA=en
                    "-DSAIDA=^repetir plays a recorded Ulvarim session again.*It is not for playing.*gravacao\\.rec.*Usage: repetir")
endif()
# With --sons the transcript also shows each sound as it starts: the first
# shot, the dog's growl beside the player, the step.
ulvarim_repeticao(primeiro_tiro_sons 0 -DGRAVACAO=${ulvarim_gravacoes}/primeiro_tiro.rec -DSONS=1
                  -DESPERADO=${ulvarim_gravacoes}/primeiro_tiro_sons.txt)
