# The world's rules: content tables, map files, records, dogs, weather, director.
foreach(t conteudo mapa_loader estado caes clima diretor progresso)
  ulvarim_teste(test_${t} test_${t}.cpp ulvarim_mundo)
  ulvarim_regras(test_${t})
endforeach()

# The message catalogues, checked against the ids the code asks for.
ulvarim_teste(test_textos test_textos.cpp ulvarim_mundo)
target_compile_definitions(test_textos PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
ulvarim_regras(test_textos)
