# Replays one recording with repetir and checks what it printed and how it
# ended. Run by CTest:
#   cmake -DREPETIR=exe [-DEMULADOR=wrapper] [-DGRAVACAO=file] -DBASE=folder
#         -DSTATUS=n [-DESPERADO=transcript] [-DERRO=regex for standard error]
#         [-DSAIDA=regex for standard output] [-DSONS=1 to print the sounds too]
#         [-DMAPA_QUEBRADO=name -DRASCUNHO=folder] [-DIDIOMA=en -DRASCUNHO=folder]
#         -P conferir.cmake
# Without GRAVACAO, repetir runs with no argument at all.
# With MAPA_QUEBRADO, the replay reads a copy of BASE's maps in which that map
# file is cut off mid-way (the recorded crash needs the broken file back).
if(MAPA_QUEBRADO)
  file(REMOVE_RECURSE ${RASCUNHO})
  file(MAKE_DIRECTORY ${RASCUNHO})
  file(COPY ${BASE}/mapas DESTINATION ${RASCUNHO})
  file(WRITE ${RASCUNHO}/mapas/${MAPA_QUEBRADO} "{\"paredes\": [[1, 2], \n")
  set(BASE ${RASCUNHO})
endif()

# With IDIOMA, the player's settings, in a data folder of the test's own,
# choose that language.
if(IDIOMA)
  file(REMOVE_RECURSE ${RASCUNHO})
  file(WRITE ${RASCUNHO}/dados/Tessalune/ulvarim/config.json "{\"idioma\": \"${IDIOMA}\"}")
  set(ENV{APPDATA} ${RASCUNHO}/dados)
endif()

set(argumentos)
if(DEFINED GRAVACAO)
  set(argumentos --base ${BASE} ${GRAVACAO})
  if(SONS)
    list(PREPEND argumentos --sons)
  endif()
endif()
execute_process(COMMAND ${EMULADOR} ${REPETIR} ${argumentos}
                OUTPUT_VARIABLE saida ERROR_VARIABLE erro RESULT_VARIABLE status)
string(REPLACE "\r\n" "\n" saida "${saida}")
if(MAPA_QUEBRADO OR IDIOMA)
  file(REMOVE_RECURSE ${RASCUNHO})
endif()

set(falhas "")
if(NOT status STREQUAL STATUS)
  string(APPEND falhas "status ${status}, esperado ${STATUS}\n")
endif()
if(DEFINED ESPERADO)
  file(READ ${ESPERADO} esperado)
  if(NOT saida STREQUAL esperado)
    string(APPEND falhas "a transcrição mudou.\n--- esperada (${ESPERADO})\n${esperado}--- obtida\n${saida}")
  endif()
endif()
if(DEFINED ERRO AND NOT erro MATCHES "${ERRO}")
  string(APPEND falhas "a mensagem de erro não diz \"${ERRO}\": ${erro}\n")
endif()
if(DEFINED SAIDA AND NOT saida MATCHES "${SAIDA}")
  string(APPEND falhas "a saída não diz \"${SAIDA}\": ${saida}\n")
endif()
if(falhas)
  message(FATAL_ERROR "${GRAVACAO}: ${falhas}")
endif()
