# Game flow: phase loop, tutorial, safe-zone hub, campaign, and the end-to-end
# runs played by the scripted player (tests/jogador/).
ulvarim_grupo(testes_jogo LIBS ulvarim_sdl TESTES test_fase test_tutorial test_zona_segura test_campanha)
