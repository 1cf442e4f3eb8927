# Cross toolchain: Debian 12 host -> 64-bit Windows with mingw-w64 (posix threads, for std::thread).
# The prefixes holding the cross-built Qt, OpenSSL and SQLCipher come from QUILLBOX_WIN64_PREFIXES
# (a CMake list, also read from the environment so that try_compile projects see it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   /usr/bin/${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${_mingw}-windres)
set(CMAKE_AR           /usr/bin/${_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT QUILLBOX_WIN64_PREFIXES AND DEFINED ENV{QUILLBOX_WIN64_PREFIXES})
    set(QUILLBOX_WIN64_PREFIXES "$ENV{QUILLBOX_WIN64_PREFIXES}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLBOX_WIN64_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${QUILLBOX_WIN64_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
