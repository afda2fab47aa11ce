# The web build: Debian's Emscripten through its own CMake toolchain, with the
# compiler's cache kept in the build folder (a tree of links to the system's
# prebuilt libraries, so nothing is built or fetched, and the source tree and
# the system folder stay untouched), and the tests run by Node.js.
set(VENNIX_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Emscripten's installation")
set(VENNIX_EM_CACHE ${CMAKE_BINARY_DIR}/emscripten-cache CACHE PATH "Emscripten's cache of this build")

if(NOT EXISTS ${VENNIX_EM_CACHE}/sysroot_install.stamp)
  file(MAKE_DIRECTORY ${VENNIX_EM_CACHE})
  execute_process(COMMAND cp -rs ${VENNIX_EMSCRIPTEN_ROOT}/cache/. ${VENNIX_EM_CACHE}/
                  RESULT_VARIABLE copied)
  if(NOT copied EQUAL 0)
    message(FATAL_ERROR "Cannot link Emscripten's cache into ${VENNIX_EM_CACHE}")
  endif()
  file(REMOVE ${VENNIX_EM_CACHE}/cache.lock)
endif()

# The optimiser's JavaScript passes need Debian's Node.js modules (acorn).
set(ENV{EM_CACHE} ${VENNIX_EM_CACHE})
set(ENV{NODE_PATH} /usr/share/nodejs)
set(vennix_em_env env EM_CACHE=${VENNIX_EM_CACHE} NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${vennix_em_env} CACHE STRING "")
set(CMAKE_CXX_COMPILER_LAUNCHER ${vennix_em_env} CACHE STRING "")
set(CMAKE_C_LINKER_LAUNCHER ${vennix_em_env} CACHE STRING "")
set(CMAKE_CXX_LINKER_LAUNCHER ${vennix_em_env} CACHE STRING "")

# Node.js 20's own fetch breaks the loader of Emscripten 3.1's output.
find_program(VENNIX_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VENNIX_NODE};--no-experimental-fetch
    CACHE STRING "Runs the web build's test programs")

include(${VENNIX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Every object shares one memory with the worker threads (the solve runs on
# one), so everything, GoogleTest included, is built for threads. Exceptions
# are caught as on the desktop (the headless platform ends a run by one).
string(APPEND CMAKE_C_FLAGS_INIT " -pthread")
string(APPEND CMAKE_CXX_FLAGS_INIT " -pthread -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -pthread -fexceptions")
