# Linux speech library against a recording SSIP server, and its fallback.
if(TARGET ulvarim_fala)
  add_executable(fala_sonda ${CMAKE_SOURCE_DIR}/tests/apoio/fala_sonda.cpp)
  target_link_libraries(fala_sonda PRIVATE ${CMAKE_DL_LIBS})
  set_target_properties(fala_sonda PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  ulvarim_grupo(testes_maquina test_fala_speechd)
  target_compile_definitions(testes_maquina PRIVATE FALA_SONDA="$<TARGET_FILE:fala_sonda>")
  add_dependencies(testes_maquina ulvarim_fala fala_sonda)
endif()
