# The player's actions and the audio guidance.
# One frame of play, the phase and the hub, driven without SDL (test_passo);
# the guide (scan, beacon, wall tones), heard through the phase's step
# (test_guia); the table of actions: help, pause, recording names and
# teclas.json (test_atalhos); the effects, their lists and their delivery
# (test_efeitos); the difficulty's knobs, each measured on the rule it names
# (test_dificuldade).
set(ulvarim_testes_acoes test_movimento test_armas test_itens test_quebrar test_relatos test_pistas
                         test_passo test_guia test_atalhos test_efeitos test_dificuldade)
ulvarim_grupo(testes_acoes ${ulvarim_testes_acoes})
ulvarim_regras_do_grupo(testes_acoes ${ulvarim_testes_acoes})
