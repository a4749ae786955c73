# The world's rules: content tables, map files, records, dogs, weather, director.
foreach(t conteudo mapa_loader estado caes clima diretor progresso)
  ulvarim_teste(test_${t} test_${t}.cpp ulvarim_mundo)
  ulvarim_regras(test_${t})
endforeach()
