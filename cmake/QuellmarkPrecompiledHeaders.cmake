# quellmark_share_precompiled_headers(<targets>...)
#
# Gives the batches of every library and test program among <targets> one
# precompiled header each kind shares: the standard headers that most files
# include, and for the test programs the test framework. Every batch parsed
# them afresh, a second or more of a sanitized compile and two with the test
# framework. The tree's own headers stay out: CMake makes the precompiled
# header a system header, and the compiler would no longer warn about
# anything in them.
#
# Two small targets of their own compile the two headers, with the flags of a
# library and of a test program (the tree gives programs other options), so
# that no library waits for another library to be built. A target that uses a
# precompiled header must be compiled with the flags it was made with; g++
# checks that (-Winvalid-pch, an error in the test tree) rather than ignoring
# the header in silence.
#
# ccache serves the headers and the objects compiled with them from another
# clone too: it caches the header's own compile as any other, and with
# pch_defines and time_macros, which it needs to accept a compile that
# includes a precompiled header, it keys such a compile on the header's bytes.
# No source of the tree uses __DATE__ or __TIME__.
#
# Only with batches and g++: a tree of single files (scripts/check-standalone.sh)
# compiles each source with nothing but its own includes.
set(QM_PCH_COMMON_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <iterator>
    <limits> <list> <map> <memory> <set> <string> <string_view> <unordered_map> <utility> <vector>)
set(QM_PCH_TEST_HEADERS <gtest/gtest.h> <chrono> <deque> <filesystem> <fstream> <optional> <thread>)

function(quellmark_share_precompiled_headers)
  if(NOT CMAKE_UNITY_BUILD OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  quellmark_precompiled_header_target(qm_library_pch OBJECT "${QM_PCH_COMMON_HEADERS}")
  if(TARGET GTest::gtest)
    quellmark_precompiled_header_target(qm_test_pch EXECUTABLE "${QM_PCH_COMMON_HEADERS};${QM_PCH_TEST_HEADERS}"
                                        GTest::gtest GTest::gtest_main)
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      quellmark_use_precompiled_header(${target} qm_library_pch)
    elseif(type STREQUAL "EXECUTABLE" AND TARGET qm_test_pch AND "GTest::gtest" IN_LIST links)
      quellmark_use_precompiled_header(${target} qm_test_pch)
    endif()
  endforeach()
endfunction()

# A target <name> of <type> (OBJECT or EXECUTABLE) that compiles <headers>
# into its precompiled header, linking <libraries> for their include folders
# and definitions.
function(quellmark_precompiled_header_target name type headers)
  set(source ${CMAKE_BINARY_DIR}/PrecompiledHeaders/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Written by cmake/QuellmarkPrecompiledHeaders.cmake: compiles ${name}'s header.\n")
  if(type STREQUAL "OBJECT")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
  target_compile_options(${name} PRIVATE -fpch-preprocess)
endfunction()

# Compiles <target>'s batches with the precompiled header of <donor>.
function(quellmark_use_precompiled_header target donor)
  target_precompile_headers(${target} REUSE_FROM ${donor})
  # What ccache needs to hash a compile by the header's bytes.
  target_compile_options(${target} PRIVATE -fpch-preprocess)
endfunction()
