# Compiler settings shared by every target of the tree.

find_program(QM_CCACHE ccache)
if(QM_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QM_CCACHE})
endif()

add_compile_options(-Wall -Wextra)

# The test build: optimised just enough to keep the suite quick.
set(CMAKE_C_FLAGS_DEBUG "-O1 -g")
set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g")

if(QM_SANITIZE)
  set(qm_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${qm_san})
  add_link_options(${qm_san})
elseif(QM_FUZZ)
  # Coverage for every library; only the fuzz targets link libFuzzer's main.
  set(qm_fuzz_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${qm_fuzz_san})
  add_link_options(${qm_fuzz_san})
elseif(QM_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
