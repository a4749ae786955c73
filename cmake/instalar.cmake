# `cmake --install build --prefix P` lays the game out as one folder,
# P/lib/ulvarim (zambrel and repetir with sons/, mapas/ and library/ beside it, as it runs
# from the build folder), plus the launcher P/bin/ulvarim on PATH. The game
# finds its data through its own executable, so the launcher execs the real
# file instead of linking to it, and points the settings at each player's own
# data folder ($XDG_DATA_HOME, else ~/.local/share) unless APPDATA is set.
set(ULVARIM_PASTA_INSTALADA "lib/ulvarim" CACHE STRING "Folder, under the install prefix, that holds the game")
set(ULVARIM_PASTA_LANCADOR "bin" CACHE STRING "Folder, under the install prefix, that holds the launcher")

# repetir sits beside the game, reading the same sounds and maps.
install(TARGETS zambrel repetir RUNTIME DESTINATION ${ULVARIM_PASTA_INSTALADA})
if(TARGET ulvarim_fala)
  install(TARGETS ulvarim_fala LIBRARY DESTINATION ${ULVARIM_PASTA_INSTALADA}/library)
endif()
# Whatever the build laid out beside zambrel (sounds built from the project's
# synthesis, shipped maps); a Windows screen reader's client is not ours to ship.
install(DIRECTORY ${ULVARIM_SAIDA}/sons/ DESTINATION ${ULVARIM_PASTA_INSTALADA}/sons)
install(DIRECTORY ${ULVARIM_SAIDA}/mapas/ DESTINATION ${ULVARIM_PASTA_INSTALADA}/mapas)
install(DIRECTORY DESTINATION ${ULVARIM_PASTA_INSTALADA}/library)

# The player's first text in the installed documentation folder (on Debian,
# /usr/share/doc/ulvarim), in Portuguese (LEIA-ME) and in English (READ-ME),
# each made from the one text the Windows zip carries too.
include(GNUInstallDirs)
if(WIN32)
  set(ulvarim_sistema windows)
else()
  set(ulvarim_sistema linux)
endif()
set(ulvarim_leia_me)
foreach(nome LEIA-ME.txt READ-ME.txt)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/doc/${nome}
    COMMAND ${CMAKE_COMMAND} -DENTRADA=${CMAKE_SOURCE_DIR}/${nome} -DSAIDA=${CMAKE_BINARY_DIR}/doc/${nome}
            -DSISTEMA=${ulvarim_sistema} -P ${CMAKE_SOURCE_DIR}/cmake/texto_jogador.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/${nome} ${CMAKE_SOURCE_DIR}/cmake/texto_jogador.cmake
    VERBATIM)
  list(APPEND ulvarim_leia_me ${CMAKE_BINARY_DIR}/doc/${nome})
endforeach()
add_custom_target(leia_me ALL DEPENDS ${ulvarim_leia_me})
install(FILES ${ulvarim_leia_me} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/ulvarim)

# The launcher finds the game relative to itself, so the install prefix may be
# chosen at install time (--prefix, DESTDIR) and moved afterwards.
file(RELATIVE_PATH ulvarim_rel /raiz/${ULVARIM_PASTA_LANCADOR} /raiz/${ULVARIM_PASTA_INSTALADA})
configure_file(${CMAKE_SOURCE_DIR}/cmake/ulvarim-lancador.in ${CMAKE_BINARY_DIR}/ulvarim-lancador @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/ulvarim-lancador DESTINATION ${ULVARIM_PASTA_LANCADOR} RENAME ulvarim)
