# Cross-compiles for 64-bit Windows with Debian's mingw-w64 toolchain
# (package g++-mingw-w64-x86-64). Used by the "mingw-w64" preset:
#   cmake --preset mingw-w64 && cmake --build --preset mingw-w64
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LINKLIST_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LINKLIST_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${LINKLIST_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${LINKLIST_MINGW_PREFIX}-windres)

# Headers and libraries come from the cross toolchain only; programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${LINKLIST_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
