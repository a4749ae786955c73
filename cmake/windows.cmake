# Windows build (cross-compiled with mingw-w64, see cmake/mingw-w64.cmake and
# tools/windows.sh): SDL2, SDL2_mixer and SDL2_ttf as DLLs from the prefix,
# the system libraries each platform file calls, and every DLL copied beside
# the programs so they run from the build folder (under wine for the tests).
find_path(ULVARIM_SDL_INCLUDE SDL.h PATH_SUFFIXES SDL2 REQUIRED)
foreach(lib SDL2 SDL2_mixer SDL2_ttf)
  find_library(ULVARIM_LIB_${lib} ${lib} REQUIRED)
endforeach()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${ULVARIM_SDL_INCLUDE})
target_link_libraries(PkgConfig::SDL2 INTERFACE ${ULVARIM_LIB_SDL2_ttf} ${ULVARIM_LIB_SDL2_mixer} ${ULVARIM_LIB_SDL2})
# The game has its own main(): no SDL2main, and no GUI-subsystem flag for the
# tests, whose output must reach CTest.
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)

# DWARF 4, which older debuggers and addr2line on any system read.
add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gdwarf-4>)
# Wide-character Windows API throughout; UTF-8 stays the game's own text.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 _USE_MATH_DEFINES)
set(ULVARIM_LIBS_BASE ole32 oleaut32 uuid shell32)
set(ULVARIM_LIBS_FONTES gdi32)
# The C++ runtime inside each program: fewer DLLs to ship, and the throw hook
# of the crash log sees the runtime's own throws too.
add_link_options(-static-libgcc -static-libstdc++)

# DLLs beside the game and beside the tests.
get_filename_component(ULVARIM_PREFIXO_BIN ${ULVARIM_LIB_SDL2} DIRECTORY)
file(GLOB ULVARIM_DLLS ${ULVARIM_PREFIXO_BIN}/../bin/*.dll)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE ULVARIM_WINPTHREAD OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${ULVARIM_WINPTHREAD})
  set(ULVARIM_WINPTHREAD /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
endif()
list(APPEND ULVARIM_DLLS ${ULVARIM_WINPTHREAD})
add_custom_target(dlls_windows ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ULVARIM_DLLS} ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ULVARIM_DLLS} ${CMAKE_BINARY_DIR}/tests
  COMMENT "Windows DLLs beside the programs")
