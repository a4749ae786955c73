# Sound against the real mixer, and the two menus driven by scripted keys.
ulvarim_teste(test_audio test_audio.cpp ulvarim_sdl)
ulvarim_teste(test_menus test_menus.cpp ulvarim_sdl)
# The screen reader's client stand-in, for the speech route the NVDA entry names.
target_compile_definitions(test_menus PRIVATE NVDA_GRAVADOR="$<TARGET_FILE:nvda_gravador>")
add_dependencies(test_menus nvda_gravador)
# The settings menu's speech rate, with the game's own voice standing in.
target_compile_definitions(test_menus PRIVATE VOZ_PROPRIA_GRAVADOR="$<TARGET_FILE:voz_propria_gravador>")
add_dependencies(test_menus voz_propria_gravador)
# The length bound of compressed files, on files the machine's encoders make.
ulvarim_teste(test_limites_som test_limites_som.cpp ulvarim_sdl)
