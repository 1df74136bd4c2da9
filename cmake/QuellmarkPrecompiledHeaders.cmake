# quellmark_share_precompiled_headers(<targets>...)
#
# Gives the batches of every library and test program among <targets> a
# precompiled header that their kind shares: the standard headers that most
# files include, and for the test programs the test framework. Every batch
# parsed them afresh, a second or more of a sanitized compile and two with the
# test framework. What is built on the framework (Halberd and every library
# above it, and their test programs) shares a header that also holds the
# framework's widest headers, those four in five batches include: its objects
# and interfaces, strings and streams, and for the test programs the
# framework the tests install. What lies below the framework never sees them.
#
# CMake writes `#pragma GCC system_header` at the top of the header it
# precompiles, and g++ then takes every header included from it for a system
# header and no longer warns about anything in them: the tree leaves that line
# out (CMAKE_PCH_PROLOGUE), so that its own headers are checked as they were.
#
# Small targets of their own compile the headers, with the flags of a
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
# No source of the tree uses __DATE__ or __TIME__. The tree's headers are
# named from the checkout's root, found through the root on the include path,
# so that the header's text is the same in every clone.
#
# A header in the precompiled one is in every file of the batch from its
# first line, also in a file that does not include it: no source of the tree
# defines a macro before its includes, and none of these headers reads one.
#
# Only with batches and g++: a tree of single files (scripts/check-standalone.sh)
# compiles each source with nothing but its own includes.
set(CMAKE_PCH_PROLOGUE "")
set(QM_PCH_COMMON_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <iterator>
    <limits> <list> <map> <memory> <set> <string> <string_view> <unordered_map> <utility> <vector>)
set(QM_PCH_TEST_HEADERS <gtest/gtest.h> <chrono> <deque> <filesystem> <fstream> <optional> <thread>)
# The framework's headers that four in five batches include, named as the
# sources name them; for the test programs also those that four in five test
# batches include.
set(QM_PCH_FRAMEWORK_HEADERS
    "\"HBFrame/Halberd/cIHBFrameWork.h\""
    "\"HBFrame/Jaxell/Objects/JXRefCountRules.h\""
    "\"HBFrame/Jaxell/Objects/cIHBUnknown.h\""
    "\"HBFrame/Jaxell/Objects/cJXAutoRefCount.h\""
    "\"HBFrame/Jaxell/Objects/cJXCountedObject.h\""
    "\"HBFrame/Jaxell/Objects/cJXUnknown.h\""
    "\"HBFrame/Jaxell/Objects/tJXFace.h\""
    "\"HBFrame/Jaxell/Objects/tJXFaces.h\""
    "\"HBFrame/Jaxell/Text/cIHBString.h\""
    "\"HBFrame/Jaxell/Text/cJXString.h\""
    "\"HBFrame/Jaxell/Types/JXTypes.h\""
)
set(QM_PCH_TEST_FRAMEWORK_HEADERS
    "\"HBFrame/Halberd/cHBFramework.h\""
    "\"HBFrame/Halberd/cIHBCOM.h\""
    "\"HBFrame/Halberd/cIHBCOMDirector.h\""
    "\"HBFrame/Halberd/cIHBCOMLibrary.h\""
    "\"HBFrame/Halberd/cIHBFrameWorkHooks.h\""
    "\"HBFrame/Halberd/cIHBFrameWorkPacing.h\""
    "\"HBFrame/Halberd/cIHBFrameWorkW32.h\""
    "\"HBFrame/Halberd/cJXCOMDllDirector.h\""
    "\"HBFrame/Halberd/cZADID.h\""
    "\"HBFrame/Halberd/cZADIDLibrary.h\""
    "\"HBFrame/Halberd/tests/TestFramework.h\""
    "\"HBFrame/Jaxell/Files/cIHBIStream.h\""
    "\"HBFrame/Jaxell/Files/cIHBOStream.h\""
    "\"HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h\""
    "\"HBFrame/Jaxell/Objects/cIHBCmdLine.h\""
    "\"HBFrame/Jaxell/Objects/cIHBSystemService.h\""
    "\"HBFrame/Jaxell/Objects/cIHBVariant.h\""
    "\"HBFrame/Jaxell/Objects/cJXAddedFaces.h\""
    "\"HBFrame/Jaxell/Objects/cJXCmdLine.h\""
    "\"HBFrame/Jaxell/Objects/cJXCountedInterface.h\""
    "\"HBFrame/Jaxell/Objects/cJXSystemService.h\""
    "\"HBFrame/Jaxell/Objects/tagJXVariant.h\""
    "\"HBFrame/Jaxell/Time/cIHBCriticalSection.h\""
    "\"HBFrame/Jaxell/Time/cJXAutoLock.h\""
    "\"HBFrame/Jaxell/Types/cJXRandom.h\""
    "\"HBFrame/Jaxell/Types/cJXRandomSubclass.h\""
)

function(quellmark_share_precompiled_headers)
  if(NOT CMAKE_UNITY_BUILD OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(framework_headers ${QM_PCH_COMMON_HEADERS} ${QM_PCH_FRAMEWORK_HEADERS})
  quellmark_precompiled_header_target(qm_library_pch OBJECT "${QM_PCH_COMMON_HEADERS}")
  quellmark_precompiled_header_target(qm_framework_library_pch OBJECT "${framework_headers}")
  if(TARGET GTest::gtest)
    set(test_links GTest::gtest GTest::gtest_main)
    quellmark_precompiled_header_target(qm_test_pch EXECUTABLE "${QM_PCH_COMMON_HEADERS};${QM_PCH_TEST_HEADERS}"
                                        ${test_links})
    quellmark_precompiled_header_target(
      qm_framework_test_pch EXECUTABLE
      "${framework_headers};${QM_PCH_TEST_HEADERS};${QM_PCH_TEST_FRAMEWORK_HEADERS}" ${test_links})
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      set(kind library)
    elseif(type STREQUAL "EXECUTABLE" AND TARGET qm_test_pch AND "GTest::gtest" IN_LIST links)
      set(kind test)
    else()
      continue()
    endif()
    # The framework's headers only for what is built on the framework.
    quellmark_links_to(${target} Halberd framework)
    if(framework)
      quellmark_use_precompiled_header(${target} qm_framework_${kind}_pch)
    else()
      quellmark_use_precompiled_header(${target} qm_${kind}_pch)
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

# True in <out> when <target> links <library>, directly or through the
# libraries it links.
function(quellmark_links_to target library out)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current STREQUAL library)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      if(link AND NOT link MATCHES "\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()
