# Game flow: phase loop, tutorial, safe-zone hub, campaign, and the end-to-end
# runs played by the scripted player (tests/jogador/).
foreach(t test_fase test_tutorial test_zona_segura test_campanha)
  ulvarim_teste(${t} ${t}.cpp ulvarim_telas)
endforeach()
