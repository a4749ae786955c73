# Windows programs watched from outside, under wine (a bash script drives each):
# the crash log's routes through the probe, and the whole game started as a
# player would start it, with a recording stand-in for the screen reader.
if(NOT WIN32)
  return()
endif()
add_test(NAME windows_crash
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/crash.sh $<TARGET_FILE:sonda_crash>)
set(ULVARIM_SONS_NATIVOS "" CACHE PATH "Sound pack made by the Linux build, for the game started under wine")
add_test(NAME windows_jogo
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/jogo.sh ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:nvda_gravador> "${ULVARIM_SONS_NATIVOS}")
set_tests_properties(windows_crash windows_jogo PROPERTIES TIMEOUT 600)
