# Compiler settings shared by every target of the tree.

# ccache keys that do not depend on where the checkout is, so a fresh clone in
# another folder reuses the cache: paths under the checkout are made relative,
# the build folder's own path is left out of the key (debug information keeps
# the path of the checkout that compiled an object first), and the batches of
# files name their sources from the checkout's root (cmake/QuellmarkBatches.cmake).
# __FILE__ names files from the checkout's root too, whether the compiler finds
# them by full path or, through ccache, by a path relative to the build folder.
find_program(QM_CCACHE ccache)
if(QM_CCACHE)
  # -Werror changes no object, only whether a warning stops the build: the
  # test tree's -Werror shares the cache with trees built without it.
  # The batches' precompiled headers need pch_defines and time_macros
  # (cmake/QuellmarkPrecompiledHeaders.cmake).
  set(qm_launcher env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_IGNOREOPTIONS=-Werror
                  CCACHE_SLOPPINESS=pch_defines,time_macros ${QM_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${qm_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${qm_launcher})
endif()
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
file(RELATIVE_PATH qm_root_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
if(qm_root_from_build)
  string(REGEX REPLACE "([^/])$" "\\1/" qm_root_from_build "${qm_root_from_build}")
  add_compile_options(-fmacro-prefix-map=${qm_root_from_build}=)
endif()

add_compile_options(-Wall -Wextra)
# g++ collects the garbage of its own heap whenever the heap has grown past a
# threshold that starts at a fraction of the machine's memory. A batch of test
# files allocates one to two gigabytes and was collected again and again: with
# the first collection at a gigabyte, such a batch compiles in a tenth less
# time, for a sixth more memory at its peak (some 1.5 GB).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:--param=ggc-min-heapsize=1048576>)
endif()
# A unity batch includes each source, so g++ takes a test's fixture in an
# anonymous namespace for one declared in a header and warns about every
# test derived from it; a file compiled on its own is still checked.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# The test build: the game's libraries optimised just enough to keep the suite
# quick. The programs themselves (tests, fuzz replays, benchmarks) are not
# optimised: their code only calls the libraries, and at -O1 with the
# sanitizers a test file compiles three times as slowly.
set(CMAKE_C_FLAGS_DEBUG "-O1 -g")
set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g")
if(NOT QM_FUZZ)
  add_compile_options($<$<AND:$<CONFIG:Debug>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-O0>)
endif()

# Every sanitized program links the whole game and carries its checks and debug
# information: a test build holds some two hundred of them. Linked without
# position independence (no load-time relocations to store) and with the debug
# sections compressed, each takes half the disk; lld links them four times as
# fast as the default linker.
find_program(QM_LLD ld.lld)
function(quellmark_compact_sanitized_links)
  add_link_options(-no-pie LINKER:--compress-debug-sections=zlib)
  if(QM_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endfunction()

# Test builds link the game's libraries as shared libraries: each test program
# and the game then link in seconds and share one copy of the libraries on
# disk, where static links copied the whole game into every program. A shared
# library must find every symbol it uses in the libraries it links, which
# keeps the libraries linking one way as a static link would.
if(QM_SHARED_LIBS)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--no-undefined>)
endif()

if(QM_SANITIZE)
  # Line tables are all a sanitizer report needs to name file and line; full
  # debug information doubles the objects and adds a fifth to compile times.
  set(CMAKE_C_FLAGS_DEBUG "-O1 -g1")
  set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")
  # The libraries carry both sanitizers. The programs that only drive them
  # (tests, replays, benchmarks, the game's entry) carry AddressSanitizer
  # alone and without its use-after-scope checks: in test code, with its
  # expanded assertions, those checks and UndefinedBehaviorSanitizer's
  # doubled the time to compile, and they guard the libraries, not the tests.
  set(qm_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  set(qm_is_program "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  add_compile_options(
    "$<$<NOT:${qm_is_program}>:-fsanitize=address,undefined;-fno-sanitize-recover=undefined>"
    "$<${qm_is_program}:-fsanitize=address;-fno-sanitize-address-use-after-scope>" -fno-omit-frame-pointer)
  add_link_options(${qm_san})
  quellmark_compact_sanitized_links()
  # The test tree is where every file of the checkout is compiled: a warning
  # stops it, so that none lands. The game's own tree and the fuzz tree keep
  # warnings as warnings, for a newer compiler's sake.
  add_compile_options(-Werror)
elseif(QM_FUZZ)
  # Coverage for every library; only the fuzz targets link libFuzzer's main.
  set(qm_fuzz_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${qm_fuzz_san})
  add_link_options(${qm_fuzz_san})
  quellmark_compact_sanitized_links()
elseif(QM_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
