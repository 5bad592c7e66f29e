# molaris_module(<target> DIR <folder> [DEPS <targets>...])
# A static library made of every .cpp under <folder> (relative to the current source dir).
function(molaris_module target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    # A module still being written: headers only for now.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE molaris_options ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC molaris_options ${ARG_DEPS})
endfunction()

# molaris_test(<target> DIR <folder> [DEPS <targets>...] [LABELS <labels>...])
# A GoogleTest program made of every .cpp under <folder>; each test is registered with CTest.
function(molaris_test target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE molaris_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  if("gl" IN_LIST ARG_LABELS)
    # The software GL driver keeps allocations it never frees (and unloads itself before the leak check can
    # name them), so leak checking is off for GL tests; address and undefined-behaviour checks stay on. The
    # GL fixtures choose SDL's off-screen driver themselves.
    set(asan_options "detect_leaks=0:abort_on_error=1")
    set(tsan_suppressions "${PROJECT_SOURCE_DIR}/tests/tsan-gl.supp")
  endif()
  if("jvm" IN_LIST ARG_LABELS)
    # The embedded JVM handles SIGSEGV itself (null checks, safepoints) and never frees its own memory, so
    # the sanitizers leave both to it.
    set(asan_options "detect_leaks=0:abort_on_error=1:handle_segv=0")
    set(tsan_suppressions "${PROJECT_SOURCE_DIR}/tests/tsan-jvm.supp")
  endif()
  # A discovered test takes one variable through ENVIRONMENT (a list would be split into other properties),
  # so each build sets only its own sanitizer's.
  set(properties LABELS "${ARG_LABELS}")
  if(MOLARIS_SANITIZE_THREAD AND DEFINED tsan_suppressions)
    list(APPEND properties ENVIRONMENT
      "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${tsan_suppressions}")
  elseif(DEFINED asan_options)
    list(APPEND properties ENVIRONMENT "ASAN_OPTIONS=${asan_options}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# molaris_fuzz_target(<name> SOURCE <file> [DEPS <targets>...] [CORPUS <folder>] [SECONDS <n>])
# A libFuzzer program (fuzz preset only) made of <file>, which defines LLVMFuzzerTestOneInput, and a CTest
# test "fuzz.<name>" with the label `fuzz` that runs it for <n> seconds (default 60) from the seed corpus
# <folder> (default tests/fuzz/corpus/<name>). New inputs go to the build tree, never into the seeds.
function(molaris_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS;SECONDS" "DEPS" ${ARGN})
  if(NOT ARG_CORPUS)
    set(ARG_CORPUS ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 60)
  endif()
  set(target molaris-fuzz-${name})
  add_executable(${target} ${ARG_SOURCE})
  target_link_libraries(${target} PRIVATE molaris_options ${ARG_DEPS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${work} ${CMAKE_CURRENT_BINARY_DIR}/artifacts)
  add_test(NAME fuzz.${name}
           COMMAND ${target} -max_total_time=${ARG_SECONDS} -timeout=10 -print_final_stats=1
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/artifacts/${name}- ${work} ${ARG_CORPUS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT ${ARG_SECONDS}0)
endfunction()
