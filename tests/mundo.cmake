# The world's rules: content tables, map files, records, dogs, weather, director.
set(ulvarim_testes_mundo test_conteudo test_mapa_loader test_estado test_caes test_clima test_diretor test_progresso)
ulvarim_grupo(testes_mundo LIBS ulvarim_mundo TESTES ${ulvarim_testes_mundo})
ulvarim_regras_do_grupo(testes_mundo ${ulvarim_testes_mundo})

# The message catalogues, checked against the ids the code asks for.
ulvarim_teste(test_textos test_textos.cpp ulvarim_mundo)
target_compile_definitions(test_textos PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
ulvarim_regras(test_textos)

# The layers, read from every source's #include lines: no loop, no include
# from a lower layer to a higher one.
ulvarim_teste(test_camadas test_camadas.cpp ulvarim_nucleo)
target_compile_definitions(test_camadas PRIVATE ULVARIM_FONTE_PADRAO="${CMAKE_SOURCE_DIR}")
ulvarim_regras(test_camadas)
