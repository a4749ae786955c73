# The sound pack's check; it skips itself when the pack is not built.
ulvarim_grupo(testes_maquina test_pacote_sons)
target_include_directories(testes_maquina PRIVATE ${CMAKE_SOURCE_DIR}/tools/sons)
if(TARGET pacote_sons)
  add_dependencies(testes_maquina pacote_sons)
  target_compile_definitions(testes_maquina PRIVATE ULVARIM_PACOTE_SONS=1)
endif()
