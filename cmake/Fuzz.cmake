# The fuzzing build (scripts/fuzz): clang with AddressSanitizer and UndefinedBehaviorSanitizer
# on every library, libFuzzer's instrumentation on them and its driver on the targets of
# tests/fuzz/. Any report ends the run.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUELLMOOR_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
