# The shipped map files, checked for playability by the map validator.
ulvarim_teste(test_mapas test_mapas.cpp ulvarim_passo)
target_sources(test_mapas PRIVATE ${CMAKE_SOURCE_DIR}/tools/validar_mapas.cpp)
target_include_directories(test_mapas PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_compile_definitions(test_mapas PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
ulvarim_regras(test_mapas)
