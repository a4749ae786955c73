# The player's actions and the audio guidance.
foreach(t movimento armas itens quebrar relatos pistas)
  ulvarim_teste(test_${t} test_${t}.cpp ulvarim_acoes)
  ulvarim_regras(test_${t})
endforeach()
# One frame of play, the phase and the hub, driven without SDL.
ulvarim_teste(test_passo test_passo.cpp ulvarim_passo)
ulvarim_regras(test_passo)
# The guide (scan, beacon, wall tones), heard through the phase's step.
ulvarim_teste(test_guia test_guia.cpp ulvarim_passo)
ulvarim_regras(test_guia)
# The table of actions: help, pause, recording names and teclas.json.
ulvarim_teste(test_atalhos test_atalhos.cpp ulvarim_passo)
ulvarim_regras(test_atalhos)
# The effects: their lists and their delivery.
ulvarim_teste(test_efeitos test_efeitos.cpp ulvarim_passo)
ulvarim_regras(test_efeitos)
