# The player's actions and the audio guidance.
foreach(t movimento armas itens quebrar relatos pistas)
  ulvarim_teste(test_${t} test_${t}.cpp ulvarim_acoes)
  ulvarim_regras(test_${t})
endforeach()
