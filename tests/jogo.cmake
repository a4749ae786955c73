# Game flow: phase loop, tutorial, safe-zone hub, campaign, and the end-to-end
# runs played by the scripted player (tests/jogador/).
ulvarim_grupo(testes_maquina test_fase test_tutorial test_zona_segura test_campanha)
# The same screens on the null platform, in a program that links neither SDL
# nor the mixer, the fonts or a speech client: it links only if they need none.
ulvarim_teste(test_porta_nula test_porta_nula.cpp ulvarim_telas)
