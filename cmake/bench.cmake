# Measuring programs: benchmarks (Google Benchmark where it fits), the
# input-to-sound latency and the soak. Not part of the test run; the short
# soak is registered as a test in tests/medidas.cmake.
#   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DULVARIM_BENCH=ON
#   cmake --build build-bench --target bench      (builds and runs them all)
# The measuring programs read /proc and fork: Linux only.
if(WIN32)
  return()
endif()

option(ULVARIM_BENCH "Build the benchmarks and the latency probe (needs libbenchmark-dev)" OFF)

set(ULVARIM_BENCH_DIR ${CMAKE_SOURCE_DIR}/bench)

# Shared pieces; the soak needs them in the normal build too.
if(ULVARIM_BENCH OR ULVARIM_TESTS)
  add_library(ulvarim_medidas STATIC ${ULVARIM_BENCH_DIR}/apoio_bench.cpp)
  target_link_libraries(ulvarim_medidas PUBLIC ulvarim_sdl)
  target_include_directories(ulvarim_medidas PUBLIC ${ULVARIM_BENCH_DIR})

  add_executable(soak ${ULVARIM_BENCH_DIR}/soak.cpp)
  target_link_libraries(soak PRIVATE ulvarim_medidas)
  add_dependencies(soak layout)
endif()

if(ULVARIM_BENCH)
  find_package(benchmark REQUIRED)
  find_package(PkgConfig REQUIRED)

  add_executable(bench_fase ${ULVARIM_BENCH_DIR}/bench_fase.cpp)
  target_link_libraries(bench_fase PRIVATE ulvarim_medidas benchmark::benchmark)

  add_executable(bench_relogio ${ULVARIM_BENCH_DIR}/bench_relogio.cpp)
  target_link_libraries(bench_relogio PRIVATE ulvarim_medidas)

  add_executable(bench_repouso ${ULVARIM_BENCH_DIR}/bench_repouso.cpp)
  target_link_libraries(bench_repouso PRIVATE ulvarim_medidas)
  # The pygame loop it measures beside the idle phase (python3-pygame).
  target_compile_definitions(bench_repouso PRIVATE REPOUSO_PYGAME="${ULVARIM_BENCH_DIR}/repouso_pygame.py")

  add_executable(bench_inicio ${ULVARIM_BENCH_DIR}/bench_inicio.cpp)
  target_link_libraries(bench_inicio PRIVATE ulvarim_medidas)
  add_dependencies(bench_inicio zambrel)

  add_executable(bench_latencia ${ULVARIM_BENCH_DIR}/bench_latencia.cpp)
  target_link_libraries(bench_latencia PRIVATE ulvarim_medidas)

  foreach(b bench_fase bench_relogio bench_repouso bench_inicio bench_latencia soak)
    add_dependencies(${b} layout)
  endforeach()

  # Runs every measurement once, headless, printing the figures.
  add_custom_target(bench
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $<TARGET_FILE:bench_fase>
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $<TARGET_FILE:bench_relogio>
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $<TARGET_FILE:bench_repouso>
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $<TARGET_FILE:bench_inicio>
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null $<TARGET_FILE:bench_latencia>
    DEPENDS bench_fase bench_relogio bench_repouso bench_inicio bench_latencia
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    USES_TERMINAL)
endif()

# The listener bot: a library (its short run is a test) and the command that
# prints its figures per difficulty.
if(ULVARIM_BENCH OR ULVARIM_TESTS)
  add_library(ulvarim_ouvinte STATIC ${ULVARIM_BENCH_DIR}/ouvinte.cpp)
  target_link_libraries(ulvarim_ouvinte PUBLIC ulvarim_sdl)
  target_include_directories(ulvarim_ouvinte PUBLIC ${ULVARIM_BENCH_DIR})

  add_executable(ouvinte ${ULVARIM_BENCH_DIR}/ouvinte_main.cpp)
  target_link_libraries(ouvinte PRIVATE ulvarim_ouvinte ulvarim_medidas)
  add_dependencies(ouvinte layout)

  # How much the game talks in a phase nobody touches, and its frequent
  # lines at their longest.
  add_executable(fala_calada ${ULVARIM_BENCH_DIR}/fala_calada.cpp)
  target_link_libraries(fala_calada PRIVATE ulvarim_medidas)
  add_dependencies(fala_calada layout)
endif()

# The speech measures: the game's guess of a line's length against a real
# voice's, and what the recordings let a listener hear (a tool of the
# developers' Linux machines).
if((ULVARIM_BENCH OR ULVARIM_TESTS) AND NOT WIN32)
  add_executable(medir_fala ${ULVARIM_BENCH_DIR}/medir_fala.cpp)
  target_link_libraries(medir_fala PRIVATE ulvarim_sdl)
endif()
