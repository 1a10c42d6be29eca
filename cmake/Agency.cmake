# Small helpers so that every folder declares itself in three lines.
#
#   agency_module(platform DEPS fmt::fmt)            -> library agency_platform from src/platform/*.cpp
#   agency_module(ui ROOMS framework office DEPS ...) -> one library from the rooms src/ui/framework/*.cpp ...
#   agency_tests(platform DEPS agency_platform LABEL unit)  -> test-platform from tests/platform/*.cpp
#   agency_bench(platform DEPS agency_platform)      -> bench-platform from bench/platform/*.cpp
#
# Sources are globbed with CONFIGURE_DEPENDS, so adding a file needs no CMake edit.

set(AGENCY_SRC_ROOT ${CMAKE_SOURCE_DIR}/src)

function(agency_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;ROOMS" ${ARGN})
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(room IN LISTS ARG_ROOMS)
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${room})
  endforeach()
  set(sources)
  set(headers)
  foreach(folder IN LISTS folders)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB folder_headers CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND sources ${folder_sources})
    list(APPEND headers ${folder_headers})
  endforeach()
  if(sources)
    add_library(agency_${name} STATIC ${sources} ${headers})
    target_include_directories(agency_${name} PUBLIC ${AGENCY_SRC_ROOT})
    target_link_libraries(agency_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(agency_${name} INTERFACE ${headers})
    target_include_directories(agency_${name} INTERFACE ${AGENCY_SRC_ROOT})
    target_link_libraries(agency_${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(agency::${name} ALIAS agency_${name})
  agency_header_check(${name} "${headers}" "${ARG_DEPS}")
endfunction()

# Every header must compile on its own: one generated translation unit per
# header, gathered in an OBJECT library that is part of the default build.
function(agency_header_check name headers deps)
  # The desktop build checks the headers; the browser build need not again.
  if(NOT headers OR EMSCRIPTEN)
    return()
  endif()
  set(units)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${AGENCY_SRC_ROOT} ${header})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
    if(NOT EXISTS ${unit})
      file(WRITE ${unit} "#include \"${rel}\"\n")
    endif()
    list(APPEND units ${unit})
  endforeach()
  add_library(agency_${name}_headers OBJECT ${units})
  target_include_directories(agency_${name}_headers PRIVATE ${AGENCY_SRC_ROOT})
  target_link_libraries(agency_${name}_headers PRIVATE ${deps})
endfunction()

function(agency_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test-${name} ${sources})
  target_link_libraries(test-${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test-${name} PRIVATE ${AGENCY_SRC_ROOT} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test-${name} PRIVATE
    AGENCY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    AGENCY_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    AGENCY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(test-${name}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

function(agency_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench-${name} ${sources})
  target_link_libraries(bench-${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(bench-${name} PRIVATE ${AGENCY_SRC_ROOT})
  target_compile_definitions(bench-${name} PRIVATE
    AGENCY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    AGENCY_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
endfunction()
