# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, so that
# std::thread and std::mutex exist). Used for Qt itself and for Lumaro by scripts/windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
# Headers, libraries and packages come only from the MinGW root and, for Lumaro, from the
# Windows Qt (its install prefix given as LUMARO_QT_PREFIX); programs (moc, rcc, uic) from
# the build machine's Qt, which QT_HOST_PATH names.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple})
if(LUMARO_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${LUMARO_QT_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${LUMARO_QT_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
