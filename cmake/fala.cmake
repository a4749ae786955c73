# Speech on Linux: the screen reader's client library, built from the project
# and standing on speech-dispatcher. It lands where the game looks for the
# Windows one, library/nvdaControllerClient64.dll beside the executable.
if(WIN32)
  return()
endif()

pkg_check_modules(SPEECHD IMPORTED_TARGET speech-dispatcher)
if(NOT SPEECHD_FOUND)
  message(WARNING "speech-dispatcher (libspeechd-dev) not found: the game will speak on standard output only")
  return()
endif()

find_package(Threads REQUIRED)
add_library(ulvarim_fala SHARED ${CMAKE_SOURCE_DIR}/tools/fala/fala_speechd.cpp)
target_link_libraries(ulvarim_fala PRIVATE PkgConfig::SPEECHD Threads::Threads)
set_target_properties(ulvarim_fala PROPERTIES
  OUTPUT_NAME nvdaControllerClient64
  PREFIX ""
  SUFFIX ".dll"
  LIBRARY_OUTPUT_DIRECTORY ${ULVARIM_SAIDA}/library
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
# A background thread lives in it, so it must never be unmapped while that
# thread may run; and no symbol may stay unresolved until the game calls it.
target_link_options(ulvarim_fala PRIVATE -Wl,-z,nodelete -Wl,--no-undefined)
add_dependencies(zambrel ulvarim_fala)
