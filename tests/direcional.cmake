# North, south and distance in the sound, and the table that teaches every
# sound: rules' tests, no SDL.
ulvarim_teste(test_som_direcional test_som_direcional.cpp ulvarim_passo)
target_compile_definitions(test_som_direcional PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
ulvarim_regras(test_som_direcional)
