# Fuzz targets for the settings loader, the map reader, the recording reader,
# the campaign progress reader, the key table (teclas.json) and the sound
# bank's loader (a pack's sound file).
#
# With ULVARIM_FUZZ=ON (clang only) they are libFuzzer programs under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own;
# undefined behaviour stops the run like a crash (-fno-sanitize-recover), so
# the fuzzer keeps the input instead of logging a line and going on:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DULVARIM_FUZZ=ON -DULVARIM_TESTS=OFF -DULVARIM_CONTEUDO=OFF
#   cmake --build build-fuzz --target fuzz_config fuzz_mapa fuzz_gravacao fuzz_campanha fuzz_teclas fuzz_som
# Without it the same targets are linked to a plain driver (fumaca_*) that the
# test suite runs over the seed corpora and a short run of mutations.
# The fuzz drivers and their smoke runs use POSIX descriptors: Linux only
# (the code they exercise is the same on Windows).
if(WIN32)
  return()
endif()

option(ULVARIM_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(ULVARIM_FUZZ_DIR ${CMAKE_SOURCE_DIR}/fuzz)

function(ulvarim_alvo_fuzz nome lib)
  set(fontes ${ULVARIM_FUZZ_DIR}/${nome}.cpp ${ULVARIM_FUZZ_DIR}/comum.cpp)
  if(ULVARIM_FUZZ)
    add_executable(${nome} ${fontes})
    target_compile_options(${nome} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
                                           -fno-omit-frame-pointer)
    target_link_options(${nome} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    set(alvo ${nome})
  else()
    add_executable(fumaca_${nome} ${fontes} ${ULVARIM_FUZZ_DIR}/fumaca.cpp)
    set(alvo fumaca_${nome})
  endif()
  target_link_libraries(${alvo} PRIVATE ${lib})
  target_include_directories(${alvo} PRIVATE ${ULVARIM_FUZZ_DIR})
endfunction()

if(ULVARIM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ULVARIM_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Coverage for the code under test, not just the harness.
  foreach(lib ulvarim_nucleo ulvarim_base ulvarim_sdl ulvarim_mundo)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                                          -fno-omit-frame-pointer)
  endforeach()
  ulvarim_alvo_fuzz(fuzz_config ulvarim_base)
  ulvarim_alvo_fuzz(fuzz_mapa ulvarim_mundo)
  ulvarim_alvo_fuzz(fuzz_gravacao ulvarim_base)
  ulvarim_alvo_fuzz(fuzz_campanha ulvarim_mundo)
  ulvarim_alvo_fuzz(fuzz_teclas ulvarim_base)
  ulvarim_alvo_fuzz(fuzz_som ulvarim_sdl)
elseif(ULVARIM_TESTS)
  ulvarim_alvo_fuzz(fuzz_config ulvarim_base)
  ulvarim_alvo_fuzz(fuzz_mapa ulvarim_mundo)
  ulvarim_alvo_fuzz(fuzz_gravacao ulvarim_base)
  ulvarim_alvo_fuzz(fuzz_campanha ulvarim_mundo)
  ulvarim_alvo_fuzz(fuzz_teclas ulvarim_base)
  ulvarim_alvo_fuzz(fuzz_som ulvarim_sdl)
endif()
