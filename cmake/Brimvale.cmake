# One static library per src/ folder. Sources are collected from the folder so that
# adding a file never means editing a shared list.
# EXCLUDE_DIRS names sub-folders that are libraries of their own.
function(brimvale_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS;EXCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_EXCLUDE_DIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    # A folder that holds only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  brimvale_precompile(${name})
endfunction()

# The standard, fmt and glm headers most of the game's sources read, parsed once per build
# instead of once per source: they are more than half of a typical file's compile time. The
# JSON library is left out: a quarter of the sources read it, and the rest would pay for it.
set(BRIMVALE_PRECOMPILED_HEADERS
  <algorithm> <any> <array> <cmath> <cstdint> <filesystem> <functional> <limits> <map>
  <memory> <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
  <fmt/format.h> <glm/vec3.hpp> <glm/geometric.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json_fwd.hpp>)

# The libraries above the engine layer share their compile flags, so with gcc they share one
# header image (clang insists on identical flags and builds one per library).
function(brimvale_precompile name)
  if(TARGET brimvale_core AND NOT name STREQUAL "brimvale_core" AND
     CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${name} REUSE_FROM brimvale_core)
  else()
    target_precompile_headers(${name} PRIVATE ${BRIMVALE_PRECOMPILED_HEADERS})
  endif()
endfunction()

# One GoogleTest program per tests/ folder, every case registered with CTest.
function(brimvale_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/main/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} brimvale_testsupport GTest::gtest GTest::gmock)
  brimvale_test_code(${name})
  target_precompile_headers(${name} REUSE_FROM brimvale_testsupport)
  target_compile_definitions(${name} PRIVATE BRIMVALE_CONTENT_DIR="${BRIMVALE_CONTENT_DIR}"
    BRIMVALE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Test code is built at -O1 in the default build: the game's libraries keep -O2, and the test
# bodies, which are most of the build's time, compile far faster and run as fast.
function(brimvale_test_code name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
endfunction()
