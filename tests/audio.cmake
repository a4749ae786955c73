# Sound against the real mixer, and the two menus driven by scripted keys.
ulvarim_teste(test_audio test_audio.cpp ulvarim_audio)
ulvarim_teste(test_menus test_menus.cpp ulvarim_telas)
