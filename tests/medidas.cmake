# Short runs of the soak and of the fuzz targets' smoke driver. The long soak
# and the real fuzzing are commands in the README ("Medidas").
if(TARGET soak)
  foreach(semente 1 2)
    add_test(NAME soak_curto_${semente} COMMAND soak 6000 ${semente} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(soak_curto_${semente} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  endforeach()
endif()

foreach(alvo config mapa)
  if(TARGET fumaca_fuzz_${alvo})
    add_test(NAME fuzz_fumaca_${alvo}
             COMMAND fumaca_fuzz_${alvo} -runs=3000 ${CMAKE_SOURCE_DIR}/fuzz/corpus/${alvo}
                     ${CMAKE_SOURCE_DIR}/fuzz/regressao/${alvo} ${CMAKE_SOURCE_DIR}/mapas
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(fuzz_fumaca_${alvo} PROPERTIES TIMEOUT 300)
  endif()
endforeach()
# The recording reader starts from the committed sessions.
if(TARGET fumaca_fuzz_gravacao)
  add_test(NAME fuzz_fumaca_gravacao COMMAND fumaca_fuzz_gravacao -runs=3000 ${CMAKE_SOURCE_DIR}/tests/gravacoes
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(fuzz_fumaca_gravacao PROPERTIES TIMEOUT 300)
endif()

# The campaign progress reader starts from its own seeds.
if(TARGET fumaca_fuzz_campanha)
  add_test(NAME fuzz_fumaca_campanha COMMAND fumaca_fuzz_campanha -runs=3000 ${CMAKE_SOURCE_DIR}/fuzz/corpus/campanha
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(fuzz_fumaca_campanha PROPERTIES TIMEOUT 300)
endif()

# The key table reader starts from its own seeds.
if(TARGET fumaca_fuzz_teclas)
  add_test(NAME fuzz_fumaca_teclas COMMAND fumaca_fuzz_teclas -runs=3000 ${CMAKE_SOURCE_DIR}/fuzz/corpus/teclas
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(fuzz_fumaca_teclas PROPERTIES TIMEOUT 300)
endif()

# The sound loader starts from its own seeds (WAV, Ogg, MP3, and a 1 Hz WAV)
# and the files it once failed on.
if(TARGET fumaca_fuzz_som)
  add_test(NAME fuzz_fumaca_som COMMAND fumaca_fuzz_som -runs=3000 ${CMAKE_SOURCE_DIR}/fuzz/corpus/som
                   ${CMAKE_SOURCE_DIR}/fuzz/regressao/som
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # Under the sanitizers: SDL_mixer's own leak of an MP3's tag strings is
  # left out (fuzz/som.supp), which needs whole stacks to match.
  set_tests_properties(fuzz_fumaca_som PROPERTIES TIMEOUT 300 ENVIRONMENT
    "ASAN_OPTIONS=fast_unwind_on_malloc=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/fuzz/som.supp")
endif()

# Fuzzer finds kept as unit cases.
ulvarim_grupo(testes_mundo test_medidas)

# The listener bot's short run (its figures come from the `ouvinte` command).
if(TARGET ulvarim_ouvinte)
  ulvarim_teste(test_ouvinte test_ouvinte.cpp ulvarim_ouvinte)
endif()
