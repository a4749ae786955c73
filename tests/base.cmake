# Shell: settings, data folder, speech, crash log, start-up.
ulvarim_grupo(testes_maquina test_config)

add_executable(sonda_crash ${CMAKE_SOURCE_DIR}/tests/apoio/sonda_crash.cpp)
target_link_libraries(sonda_crash PRIVATE ulvarim_base)
set_target_properties(sonda_crash PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
# Watched through the POSIX shell and wait statuses; on Windows the same probe
# runs under wine from tests/windows.cmake.
if(NOT WIN32)
  ulvarim_grupo(testes_maquina test_crash)
  target_compile_definitions(testes_maquina PRIVATE SONDA_CRASH="$<TARGET_FILE:sonda_crash>")
  add_dependencies(testes_maquina sonda_crash)
endif()

add_library(nvda_gravador SHARED ${CMAKE_SOURCE_DIR}/tests/apoio/nvda_gravador.cpp)
set_target_properties(nvda_gravador PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                               RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
# SDL's headers only: it finds the game's SDL_PushEvent at run time.
target_include_directories(nvda_gravador PRIVATE $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(nvda_gravador PRIVATE ${CMAKE_DL_LIBS})
# The same stand-in as the game's own voice (it has a rate to set).
add_library(voz_propria_gravador SHARED ${CMAKE_SOURCE_DIR}/tests/apoio/nvda_gravador.cpp)
set_target_properties(voz_propria_gravador PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_compile_definitions(voz_propria_gravador PRIVATE ULVARIM_VOZ_PROPRIA)
target_include_directories(voz_propria_gravador PRIVATE $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(voz_propria_gravador PRIVATE ${CMAKE_DL_LIBS})
ulvarim_grupo(testes_maquina test_fala)
target_compile_definitions(testes_maquina PRIVATE NVDA_GRAVADOR="$<TARGET_FILE:nvda_gravador>"
                                             VOZ_PROPRIA_GRAVADOR="$<TARGET_FILE:voz_propria_gravador>")
add_dependencies(testes_maquina nvda_gravador voz_propria_gravador)

ulvarim_grupo(testes_maquina test_programa)
# Its recordings of keys (tests/gravacoes) are played again as orders.
target_compile_definitions(testes_maquina PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
# The real game, started as its own process and asked to end from outside.
if(NOT WIN32)
  target_compile_definitions(testes_maquina PRIVATE ZAMBREL="$<TARGET_FILE:zambrel>"
                                                   NVDA_GRAVADOR="$<TARGET_FILE:nvda_gravador>")
  add_dependencies(testes_maquina zambrel nvda_gravador)
endif()
