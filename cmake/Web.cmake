# The browser build (preset "web"): emscripten's toolchain, and the libraries
# tools/web-deps builds from Debian's source packages into its cache. The
# cache is found (and filled on first use) at configure time.

if(NOT AGENCY_WEB_DEPS)
  message(STATUS "web: finding the browser libraries (tools/web-deps; the first run builds them)")
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/web-deps
    OUTPUT_VARIABLE deps_out RESULT_VARIABLE deps_status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT deps_status EQUAL 0)
    message(FATAL_ERROR "web: tools/web-deps failed (${deps_status})")
  endif()
  string(REGEX REPLACE ".*\n" "" deps_out "${deps_out}")
  set(AGENCY_WEB_DEPS ${deps_out} CACHE PATH "Prefix of the browser build's libraries (tools/web-deps)")
endif()
message(STATUS "web: libraries from ${AGENCY_WEB_DEPS}")

list(APPEND CMAKE_FIND_ROOT_PATH ${AGENCY_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${AGENCY_WEB_DEPS})
# pkg-config sees the browser libraries only, with what static linking needs.
set(ENV{PKG_CONFIG_LIBDIR} "${AGENCY_WEB_DEPS}/lib/pkgconfig:${AGENCY_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_ARGN --static)

# libc++ 13 has the coroutine support only under std::experimental.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# emscripten's JavaScript optimiser needs Debian's node-acorn, which a Node.js
# from outside Debian does not look for.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# The game's sources compile again on every fresh clone (CI); ccache, when the
# machine has it, keeps the second and later web builds short.
find_program(AGENCY_CCACHE ccache)
if(AGENCY_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${AGENCY_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${AGENCY_CCACHE})
endif()
