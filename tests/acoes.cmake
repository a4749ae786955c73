# The player's actions and the audio guidance.
foreach(t movimento armas itens quebrar relatos pistas)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/test_${t}.cpp)
    ulvarim_teste(test_${t} test_${t}.cpp ulvarim_acoes)
  endif()
endforeach()
