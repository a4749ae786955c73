ulvarim_teste(test_config test_config.cpp ulvarim_audio)
