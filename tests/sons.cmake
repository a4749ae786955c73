# The sound pack's check; it skips itself when the pack is not built.
ulvarim_teste(test_pacote_sons test_pacote_sons.cpp ulvarim_sdl)
target_include_directories(test_pacote_sons PRIVATE ${CMAKE_SOURCE_DIR}/tools/sons)
if(TARGET pacote_sons)
  add_dependencies(test_pacote_sons pacote_sons)
  target_compile_definitions(test_pacote_sons PRIVATE ULVARIM_PACOTE_SONS=1)
endif()
