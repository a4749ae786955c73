# Sound against the real mixer, and the two menus driven by scripted keys.
ulvarim_grupo(testes_maquina test_audio test_menus)
# The screen reader's client stand-in, for the speech route the NVDA entry names.
target_compile_definitions(testes_maquina PRIVATE NVDA_GRAVADOR="$<TARGET_FILE:nvda_gravador>")
add_dependencies(testes_maquina nvda_gravador)
# The settings menu's speech rate, with the game's own voice standing in.
target_compile_definitions(testes_maquina PRIVATE VOZ_PROPRIA_GRAVADOR="$<TARGET_FILE:voz_propria_gravador>")
add_dependencies(testes_maquina voz_propria_gravador)
# The length bound of compressed files, on files the machine's encoders make.
ulvarim_grupo(testes_maquina test_limites_som)
