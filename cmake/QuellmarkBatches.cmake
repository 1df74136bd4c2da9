# quellmark_batch_sources()
#
# Compiles the sources of every target of the tree in batches (unity builds)
# when CMAKE_UNITY_BUILD is on: 32 files for a library and for a program.
# Files of a library or of a test program share most of what they include
# (the framework's headers, the test framework, the library's fixtures): a
# batch parses them once for all of its files, and emits the inline functions
# they use once. A test program's batch of 32 takes a fifth less compiler
# time than its two batches of 16, as each test file adds little to what its
# batch includes, and a library's batch of 32 a tenth less than its two of 16;
# the largest compile still peaks at about 2 GB of memory. Every batch
# starts from a precompiled header (cmake/QuellmarkPrecompiledHeaders.cmake).
# Call it once, after every target is defined.
#
# The batch files are the tree's own, not CMake's: each includes its sources
# by their path from the checkout's root, found through the root on the
# include path, where CMake's name them by absolute path. A batch's text is
# then the same in every checkout, so that ccache, with the checkout as its
# base folder, finds the objects another clone compiled without running the
# preprocessor, and finds them at all when the preprocessed text differs.
#
# As in CMake's batches, C and C++ sources batch apart, in the target's order,
# and a source with properties of its own (SKIP_UNITY_BUILD_INCLUSION,
# compile options, definitions, flags or include folders) compiles alone.
set(QM_BATCH_SIZE 32)
set(QM_PROGRAM_BATCH_SIZE 32)

function(quellmark_batch_sources)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  quellmark_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(batched "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      quellmark_batch_target(${target})
      list(APPEND batched ${target})
    endif()
  endforeach()
  quellmark_share_precompiled_headers(${batched})
endfunction()

# Every target defined in <dir> and the folders added below it, into <out>.
function(quellmark_targets_below dir out)
  get_directory_property(found DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    quellmark_targets_below(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# True in <out> when <source> of <target> may share a batch with others.
function(quellmark_batchable target source out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT source MATCHES "\\.(c|cc|cpp|cxx)$")
    return()
  endif()
  foreach(property IN ITEMS SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY COMPILE_OPTIONS COMPILE_DEFINITIONS
                            COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# Replaces the batchable sources of <target> by batch files that include them.
function(quellmark_batch_target target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(kept "")
  set(c_sources "")
  set(cxx_sources "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      list(APPEND kept ${source})
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    quellmark_batchable(${target} ${path} batchable)
    string(FIND ${path} "${CMAKE_SOURCE_DIR}/" in_checkout)
    if(NOT batchable)
      # Compiled with options of its own, which the batches' precompiled
      # header was not made with.
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      list(APPEND kept ${source})
    elseif(NOT in_checkout EQUAL 0)
      list(APPEND kept ${source})
    elseif(path MATCHES "\\.c$")
      list(APPEND c_sources ${path})
    else()
      list(APPEND cxx_sources ${path})
    endif()
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(type ${target} TYPE)
  set(size ${QM_BATCH_SIZE})
  if(type STREQUAL "EXECUTABLE")
    set(size ${QM_PROGRAM_BATCH_SIZE})
  endif()
  set(folder ${binary_dir}/Batches/${target})
  quellmark_write_batches(${folder}/batch_c c ${size} "${c_sources}" c_batches)
  quellmark_write_batches(${folder}/batch_cxx cxx ${size} "${cxx_sources}" cxx_batches)
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${c_batches} ${cxx_batches})
  set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
  # The batches name their sources from the checkout's root.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# Writes <sources> in batches of <size> to <prefix>_N.<extension> and puts the
# files to compile into <out>: the batch files, or a source that would be
# alone in its batch as it is.
function(quellmark_write_batches prefix extension size sources out)
  set(files "")
  list(LENGTH sources count)
  set(index 0)
  set(first 0)
  while(first LESS count)
    list(SUBLIST sources ${first} ${size} batch)
    list(LENGTH batch batch_count)
    if(batch_count EQUAL 1)
      list(APPEND files ${batch})
    else()
      set(text "/* Written by cmake/QuellmarkBatches.cmake: one batch of files compiled as one. */\n")
      foreach(source IN LISTS batch)
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
        string(APPEND text "#include \"${name}\"\n")
      endforeach()
      set(file ${prefix}_${index}.${extension})
      # Rewritten only when its text changes, so that an unchanged batch is not compiled again.
      file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
      list(APPEND files ${file})
    endif()
    math(EXPR index "${index} + 1")
    math(EXPR first "${first} + ${size}")
  endwhile()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
