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
  set(properties LABELS "${ARG_LABELS}")
  if("gl" IN_LIST ARG_LABELS)
    # The software GL driver keeps allocations it never frees (and unloads itself before the leak check can
    # name them), so leak checking is off for GL tests; address and undefined-behaviour checks stay on.
    list(APPEND properties ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;SDL_VIDEODRIVER=offscreen")
  endif()
  if("jvm" IN_LIST ARG_LABELS)
    # The embedded JVM handles SIGSEGV itself (null checks, safepoints) and never frees its own memory, so
    # the sanitizers leave both to it.
    list(APPEND properties ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:handle_segv=0")
    if(MOLARIS_SANITIZE_THREAD)
      list(APPEND properties ENVIRONMENT
        "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-jvm.supp")
    endif()
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
