# The installed launcher (a POSIX shell script), run against a stand-in game in
# a temporary prefix; the Windows build has no launcher.
if(NOT WIN32 AND EXISTS ${CMAKE_BINARY_DIR}/ulvarim-lancador)
  ulvarim_grupo(testes_maquina test_lancador)
  target_compile_definitions(testes_maquina PRIVATE
    LANCADOR="${CMAKE_BINARY_DIR}/ulvarim-lancador"
    PASTA_LANCADOR="${ULVARIM_PASTA_LANCADOR}" PASTA_JOGO="${ULVARIM_PASTA_INSTALADA}")
endif()

# The player's LEIA-ME as installed on Linux and as converted for the Windows zip.
if(NOT WIN32)
  add_test(NAME leia_me COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DFONTE=${CMAKE_SOURCE_DIR}
                                -DTEMP=${CMAKE_BINARY_DIR}/tests/leia_me -P ${CMAKE_SOURCE_DIR}/tests/apoio/leia_me.cmake)
endif()
