# Fails when any file under src/ outside src/app includes an SDL header: the
# game and its layers draw and read input only through the platform's
# interfaces, so that they build and run without SDL.
#   cmake -DSOURCE_DIR=<repo> -P cmake/CheckNoSdl.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(offenders)
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel ${SOURCE_DIR}/src ${file})
  if(rel MATCHES "^app/")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2?/|SDL[_.A-Za-z0-9]*\\.h)")
  if(lines)
    list(APPEND offenders "src/${rel}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "SDL is included outside src/app:\n  ${text}")
endif()
