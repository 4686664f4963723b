# The fuzzing build (scripts/fuzz): clang with AddressSanitizer and UndefinedBehaviorSanitizer
# on every library, libFuzzer's instrumentation on them and its driver on the targets of
# tests/fuzz/. Any report ends the run.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUELLMOOR_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# QUELLMOOR_FUZZ_COVERAGE adds clang's source coverage, so the corpora replayed give llvm-cov
# line figures from the same build (LLVM_PROFILE_FILE names the profile each run writes).
option(QUELLMOOR_FUZZ_COVERAGE "Fuzzing build with source coverage for llvm-cov" OFF)
if(QUELLMOOR_FUZZ_COVERAGE)
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()
