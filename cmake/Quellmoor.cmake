# Shared build helpers. Every library, test and benchmark goes through these so that
# warnings, include roots and test labels stay the same everywhere.

# Adds every directory at or below `dir` that holds a CMakeLists.txt. Each such file
# describes its own folder only; nested folders are found here, never added by hand.
function(quellmoor_add_subdirectories dir)
  if(NOT IS_DIRECTORY ${dir})
    return()
  endif()
  get_filename_component(name ${dir} NAME)
  if(name STREQUAL "data" OR name STREQUAL "node_modules")
    return()
  endif()
  if(EXISTS ${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      quellmoor_add_subdirectories(${child})
    endif()
  endforeach()
endfunction()

function(quellmoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QUELLMOOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 (the Release build) warns of an overlapping copy inside libstdc++'s own
  # `"literal" + std::string` (GCC bug 105651, mended in later releases): every such sum in the tree
  # would break the build. The warning stays on for every other compiler and version.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# quellmoor_library(<name> INCLUDE_ROOT <dir> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included relative to INCLUDE_ROOT
# (the repo root for engine/ and services/, Classes/ for the game's code).
function(quellmoor_library name)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  quellmoor_warnings(${name})
endfunction()

# quellmoor_test(<name> LABEL <folder> SOURCES ... LIBS ... [ENVIRONMENT k=v ...] [FIXTURES f ...])
# A GoogleTest executable whose tests CTest runs one by one under the folder's label,
# so `ctest -L battle` runs one subsystem. FIXTURES names the CTest fixtures its tests need
# (for example "backend", the development backend started once for all of them).
function(quellmoor_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;ENVIRONMENT;FIXTURES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUELLMOOR_RESOURCES_DIR="${QUELLMOOR_RESOURCES_DIR}"
    QUELLMOOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUELLMOOR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  quellmoor_warnings(${name})
  set(fixtures)
  if(ARG_FIXTURES)
    set(fixtures FIXTURES_REQUIRED ${ARG_FIXTURES})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    TEST_LIST ${name}_TESTS
    PROPERTIES LABELS ${ARG_LABEL} ${fixtures})
  # The discovery flattens its PROPERTIES list, so a list-valued ENVIRONMENT would keep only
  # its first entry: it is set on the discovered tests afterwards, by a file CTest reads next.
  set(environment SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ${ARG_ENVIRONMENT})
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
  # The program's environment and fixtures for scripts/check-isolation, one KEY=VALUE a line.
  list(JOIN environment "\n" environment_lines)
  list(JOIN ARG_FIXTURES " " fixture_names)
  file(WRITE ${CMAKE_BINARY_DIR}/test-programs/${name}.env "${environment_lines}\nfixtures=${fixture_names}\n")
endfunction()

# quellmoor_benchmark(<name> SOURCES ... LIBS ...): a Google Benchmark program in build/bin.
function(quellmoor_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    QUELLMOOR_RESOURCES_DIR="${QUELLMOOR_RESOURCES_DIR}"
    QUELLMOOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  quellmoor_warnings(${name})
endfunction()
