# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads, for
# std::thread). The Windows libraries (SDL2, SDL2_mixer, SDL2_ttf, freetype,
# GoogleTest, nlohmann-json) live in one prefix that tools/windows.sh fills:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DULVARIM_WINDOWS_PREFIXO=/var/cache/ulvarim-windows/<versions>/prefix
# Test programs run under wine through tools/wine64.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ULVARIM_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ULVARIM_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ULVARIM_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ULVARIM_MINGW}-windres)

if(NOT ULVARIM_WINDOWS_PREFIXO AND DEFINED ENV{ULVARIM_WINDOWS_PREFIXO})
  set(ULVARIM_WINDOWS_PREFIXO $ENV{ULVARIM_WINDOWS_PREFIXO})
endif()
set(ULVARIM_WINDOWS_PREFIXO "${ULVARIM_WINDOWS_PREFIXO}" CACHE PATH "Prefix holding the Windows libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ULVARIM_WINDOWS_PREFIXO)

set(CMAKE_FIND_ROOT_PATH /usr/${ULVARIM_MINGW} ${ULVARIM_WINDOWS_PREFIXO})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine64.sh)
