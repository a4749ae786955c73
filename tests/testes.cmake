# Test executables. ulvarim_teste(nome fonte libs...) builds tests/<fonte>
# alone into build/tests/<nome> and registers it with CTest, headless: for a
# file whose point is what its program links (or does not); the others join
# the programs of ulvarim_grupo below.
find_package(GTest REQUIRED)

# The shared fixtures, compiled once for every test program.
add_library(ulvarim_apoio_teste STATIC ${CMAKE_SOURCE_DIR}/tests/apoio/apoio.cpp)
target_include_directories(ulvarim_apoio_teste PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(ulvarim_apoio_teste PUBLIC ulvarim_base GTest::gtest)

function(ulvarim_teste nome fonte)
  add_executable(${nome} ${CMAKE_SOURCE_DIR}/tests/${fonte})
  if(ulvarim_sdl IN_LIST ARGN)
    target_sources(${nome} PRIVATE ${CMAKE_SOURCE_DIR}/tests/apoio/porta_da_maquina.cpp)
  endif()
  target_link_libraries(${nome} PRIVATE ${ARGN} ulvarim_apoio_teste GTest::gtest GTest::gtest_main)
  set_target_properties(${nome} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${nome} COMMAND ${nome} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${nome} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ULVARIM_BUILD=${CMAKE_BINARY_DIR};ULVARIM_FONTE=${CMAKE_SOURCE_DIR}")
endfunction()

# Test files that link the same libraries, built as one program: fewer
# programs to link after a change. Each file keeps its own CTest test, of its
# own name, that runs only the tests it defines (--arquivo=, see
# apoio/principal_grupo.cpp), so names, labels and -R filters mean what they
# meant. The programs are made here, before the areas, one per set of
# libraries; ulvarim_grupo(programa test_a test_b ...) adds tests/test_a.cpp...
# to one from any area's file, and a file's own definitions, sources and
# dependencies go on its program.
add_library(ulvarim_principal_grupo STATIC ${CMAKE_SOURCE_DIR}/tests/apoio/principal_grupo.cpp)
target_link_libraries(ulvarim_principal_grupo PUBLIC GTest::gtest)
function(ulvarim_programa_de_testes programa)
  add_executable(${programa})
  if(ulvarim_sdl IN_LIST ARGN)
    target_sources(${programa} PRIVATE ${CMAKE_SOURCE_DIR}/tests/apoio/porta_da_maquina.cpp)
  endif()
  target_link_libraries(${programa} PRIVATE ${ARGN} ulvarim_apoio_teste GTest::gtest ulvarim_principal_grupo)
  set_target_properties(${programa} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()
function(ulvarim_grupo programa)
  foreach(t ${ARGN})
    target_sources(${programa} PRIVATE ${CMAKE_SOURCE_DIR}/tests/${t}.cpp)
    add_test(NAME ${t} COMMAND ${programa} --arquivo=${t} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(${t} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ULVARIM_BUILD=${CMAKE_BINARY_DIR};ULVARIM_FONTE=${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
# The world's rules; the player's actions and one frame of play; the machine's
# own parts and the screens on it (settings, speech, mixer, crash log,
# start-up, menus, the phase, the hub, the campaign).
ulvarim_programa_de_testes(testes_mundo ulvarim_mundo)
ulvarim_programa_de_testes(testes_acoes ulvarim_passo)
ulvarim_programa_de_testes(testes_maquina ulvarim_sdl)

# The rules' tests (world and player actions, no window, no sound pack): the
# quick mode builds the target testes_regras and runs the label "regras".
add_custom_target(testes_regras)
function(ulvarim_regras)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS regras)
  add_dependencies(testes_regras ${ARGN})
endfunction()
# The same for the tests of a group, built by its one program.
function(ulvarim_regras_do_grupo programa)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS regras)
  add_dependencies(testes_regras ${programa})
endfunction()

# Each area lists its own tests in its own file, so areas land independently.
file(GLOB areas ${CMAKE_SOURCE_DIR}/tests/*.cmake)
list(REMOVE_ITEM areas ${CMAKE_SOURCE_DIR}/tests/testes.cmake)
foreach(a ${areas})
  include(${a})
endforeach()
