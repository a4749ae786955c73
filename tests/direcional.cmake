# North, south and distance in the sound, and the table that teaches every
# sound: rules' tests, no SDL.
ulvarim_grupo(testes_acoes test_som_direcional)
target_compile_definitions(testes_acoes PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
ulvarim_regras_do_grupo(testes_acoes test_som_direcional)
