# Linux speech library against a recording SSIP server, and its fallback.
if(TARGET ulvarim_fala)
  add_executable(fala_sonda ${CMAKE_SOURCE_DIR}/tests/apoio/fala_sonda.cpp)
  target_link_libraries(fala_sonda PRIVATE ${CMAKE_DL_LIBS})
  set_target_properties(fala_sonda PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  ulvarim_teste(test_fala_speechd test_fala_speechd.cpp ulvarim_sdl)
  target_compile_definitions(test_fala_speechd PRIVATE FALA_SONDA="$<TARGET_FILE:fala_sonda>")
  add_dependencies(test_fala_speechd ulvarim_fala fala_sonda)
endif()
