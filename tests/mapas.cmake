# The shipped map files, checked for playability by the map validator.
ulvarim_grupo(testes_acoes test_mapas)
target_sources(testes_acoes PRIVATE ${CMAKE_SOURCE_DIR}/tools/validar_mapas.cpp)
target_include_directories(testes_acoes PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_compile_definitions(testes_acoes PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
ulvarim_regras_do_grupo(testes_acoes test_mapas)
