# Test executables: one per module. ulvarim_teste(nome fonte libs...) builds
# tests/<fonte> into build/tests/<nome> and registers it with CTest, headless.
find_package(GTest REQUIRED)

# The shared fixtures, compiled once for every test program.
add_library(ulvarim_apoio_teste STATIC ${CMAKE_SOURCE_DIR}/tests/apoio/apoio.cpp)
target_include_directories(ulvarim_apoio_teste PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(ulvarim_apoio_teste PUBLIC ulvarim_base GTest::gtest)

function(ulvarim_teste nome fonte)
  add_executable(${nome} ${CMAKE_SOURCE_DIR}/tests/${fonte})
  target_link_libraries(${nome} PRIVATE ${ARGN} ulvarim_apoio_teste GTest::gtest GTest::gtest_main)
  set_target_properties(${nome} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${nome} COMMAND ${nome} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${nome} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ULVARIM_BUILD=${CMAKE_BINARY_DIR};ULVARIM_FONTE=${CMAKE_SOURCE_DIR}")
endfunction()

# The rules' tests (world and player actions, no window, no sound pack): the
# quick mode builds the target testes_regras and runs the label "regras".
add_custom_target(testes_regras)
function(ulvarim_regras)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS regras)
  add_dependencies(testes_regras ${ARGN})
endfunction()

# Each area lists its own tests in its own file, so areas land independently.
file(GLOB areas ${CMAKE_SOURCE_DIR}/tests/*.cmake)
list(REMOVE_ITEM areas ${CMAKE_SOURCE_DIR}/tests/testes.cmake)
foreach(a ${areas})
  include(${a})
endforeach()
