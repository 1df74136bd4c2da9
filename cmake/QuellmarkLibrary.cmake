# quellmark_library(<name> [SUBFOLDERS] [DEPS <targets>...] [TEST_DEPS <targets>...])
#
# Builds the sources of the calling folder (not of its subfolders; with
# SUBFOLDERS, of its subfolders as well, but never of tests/ or of a subfolder
# that is a library of its own, one with a CMakeLists.txt) into the
# library <name>, static or, with QM_SHARED_LIBS, shared (QM_LIBRARY_KIND). A folder with headers only becomes an interface
# library. When the folder has a tests/ subfolder, its sources form the
# GoogleTest executable <name>_tests, registered with CTest (with SUBFOLDERS,
# the sources of tests/'s subfolders too, but not those of tests/display/,
# which build programs of their own).
#
# Libraries link one way: DEPS and TEST_DEPS may name only targets that exist
# already, that is libraries of folders earlier in QM_FOLDERS (or imported
# packages). A later library stops the configure step.
if(QM_SHARED_LIBS)
  set(QM_LIBRARY_KIND SHARED)
else()
  set(QM_LIBRARY_KIND STATIC)
endif()

# The environment of every test process, as test properties: the leak
# checker's suppressions, and AddressSanitizer watching for stack use after
# return (off by default), so that a pointer a test hands out to its own stack
# fails where it is used after the test. Two properties: test discovery
# splits a list value of one property at its semicolons.
# AddressSanitizer's watch on the dynamic thread-local blocks is off: the
# runtime of g++ 12 takes any such block that starts 16 bytes into a page (as
# the sanitizer's own allocator often places it) for one behind an old C
# library's header, and reads the two words before it as the block's bounds.
# The leak checker's thread then crashed now and then scanning that garbage
# at a program's exit, failing a test whose checks had all passed. The leak
# check itself stays on; only the dynamic blocks are no longer scanned.
set(QM_TEST_LEAK_OPTIONS "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0")
set(QM_TEST_ASAN_OPTIONS "ASAN_OPTIONS=set:detect_stack_use_after_return=1:intercept_tls_get_addr=0")
set(QM_TEST_ENVIRONMENT ENVIRONMENT "${QM_TEST_LEAK_OPTIONS}" ENVIRONMENT_MODIFICATION "${QM_TEST_ASAN_OPTIONS}")

# ./test.sh gives ctest two processors for every core. A test that keeps a
# core busy from start to end (a shard of unit tests, a corpus replay) counts
# as two of them; a test that starts the game counts as one, as it waits for
# the game's frames and days most of its time: two games then share a core.
set(QM_TEST_BUSY_CORE PROCESSORS 2)

# quellmark_sharded_tests(<target> <files>)
#
# Registers a test program in shards, one for about every eight of its test
# files: each shard is one process that runs every Nth test of the program
# (the test framework's own sharding). A sanitized process that loads the
# game's libraries costs most of a CPU-second before its first test, more
# than most tests themselves, so a process per test spent most of the suite's
# time starting; and tests that share a process also show a test that leaves
# process-wide state (the class registry's directors, the game's global
# pointers) changed for a later one. Each shard writes its tests' times to
# test-times/, where scripts/slowest-tests.sh reads them.
function(quellmark_sharded_tests target files)
  math(EXPR shards "(${files} + 7) / 8")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test ${target}/${index})
    add_test(NAME ${test} COMMAND ${target})
    set_tests_properties(${test} PROPERTIES TIMEOUT 600 ${QM_TEST_BUSY_CORE}
      ENVIRONMENT "${QM_TEST_LEAK_OPTIONS};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};GTEST_OUTPUT=json:${CMAKE_BINARY_DIR}/test-times/${target}.${index}.json"
      ENVIRONMENT_MODIFICATION "${QM_TEST_ASAN_OPTIONS}")
  endforeach()
endfunction()

# quellmark_display_tests(<target> [TIMEOUT <seconds>] [COST <seconds>])
#
# Registers the tests of a program that opens windows. Each test runs on a
# virtual display of its own (scripts/own-display.sh), so such tests run side
# by side, each counted as one of ctest's processors, half a core (above): a
# test that starts the game, with the game and its display, keeps about half
# a core busy (most of its time it waits for the game's frames and days).
# Labelled "display" for runs that have no display.
# COST is about how long a test takes: a fresh build tree has no times of
# its own yet, and ctest starts the costlier tests first, so that a long game
# started last does not keep the run waiting while the other cores idle.
function(quellmark_display_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 5)
  endif()
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/own-display.sh)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST} LABELS display ${QM_TEST_ENVIRONMENT})
endfunction()

# quellmark_test_folders(<target> <name> <path> [<name> <path>...])
#
# Gives the test program <target> the paths it runs on (the built game, the
# folders its tests write, the checkout) as constants, `const char <name>[]`,
# declared by a header of the tests and defined in a source of the build
# folder's own. On the compile line of every test file a full path would key
# every checkout's objects apart in the compiler cache; this way the small
# source alone compiles again in another clone. <path> may be a generator
# expression ($<TARGET_FILE:...>).
function(quellmark_test_folders target)
  set(text "// Written by cmake/QuellmarkLibrary.cmake: the paths ${target} runs on.\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    string(APPEND text "extern const char ${name}[];\nconst char ${name}[] = \"${path}\";\n")
  endwhile()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_folders.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "${text}")
  # Outside the batches: their text stays the same in every clone.
  set_source_files_properties(${file} PROPERTIES GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${file})
endfunction()

function(quellmark_library name)
  cmake_parse_arguments(ARG "SUBFOLDERS" "" "DEPS;TEST_DEPS" ${ARGN})
  quellmark_require_earlier(${name} ${ARG_DEPS} ${ARG_TEST_DEPS})
  if(ARG_SUBFOLDERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/tests/")
    # A nested library's sources are its own.
    file(GLOB_RECURSE nested LIST_DIRECTORIES false CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list_file IN LISTS nested)
      get_filename_component(nested_dir ${list_file} DIRECTORY)
      list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  if(sources)
    add_library(${name} ${QM_LIBRARY_KIND} ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(ARG_SUBFOLDERS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    list(FILTER test_sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/tests/(display|data)/")
  else()
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(QM_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main)
    # The fixture files' folder (HBFrame/Jaxell/tests/TestDataFolder.h).
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
      quellmark_test_folders(${name}_tests kTestDataFolder ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
    endif()
    list(LENGTH test_sources test_files)
    quellmark_sharded_tests(${name}_tests ${test_files})
  endif()
endfunction()

# Stops the configure step when <user> names a dependency that is no target
# yet: a library of a later folder, or a misspelt name. CMake would otherwise
# resolve it at generation time and let the libraries link both ways.
function(quellmark_require_earlier user)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR
        "${user} (${CMAKE_CURRENT_SOURCE_DIR}) links ${dep}, which is not defined yet. "
        "Libraries link only libraries of folders before them in QM_FOLDERS "
        "(the top-level CMakeLists.txt); reach a later library through its "
        "interface headers (cI*.h), or move the code to where it belongs.")
    endif()
  endforeach()
endfunction()

# Checks, once every folder is added, that no target of a folder links a
# target of a later folder, also where a folder calls target_link_libraries
# itself. <folders> is QM_FOLDERS, in order.
function(quellmark_check_link_order)
  set(position 0)
  foreach(folder IN LISTS ARGN)
    get_directory_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      set_property(TARGET ${target} PROPERTY QM_FOLDER_POSITION ${position})
    endforeach()
    math(EXPR position "${position} + 1")
  endforeach()
  foreach(folder IN LISTS ARGN)
    get_directory_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(own ${target} QM_FOLDER_POSITION)
      get_target_property(type ${target} TYPE)
      set(links "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} LINK_LIBRARIES)
      endif()
      get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
      foreach(link IN LISTS links interface_links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(TARGET "${link}")
          get_target_property(theirs ${link} QM_FOLDER_POSITION)
          if(theirs AND theirs GREATER own)
            message(FATAL_ERROR
              "${target} (${folder}) links ${link}, a library of a later folder in QM_FOLDERS. "
              "Libraries link only libraries of folders before them.")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
