# Warnings, sanitizers and helpers shared by every target of the project.
#
# Warnings are errors in the dev and asan presets, which CI builds. The release and play presets
# keep them as warnings, so that a player's `make play` is never stopped by one: GCC 12's
# optimiser-stage checks (maybe-uninitialized, null-dereference in inlined library code) report
# false positives that a compiler upgrade can add or remove. CI builds the play configuration with
# warnings as errors, so that the code stays clean on the compiler it is checked with.

add_library(tuft_options INTERFACE)
add_library(tuft::options ALIAS tuft_options)

target_compile_options(tuft_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Wnull-dereference -Wdouble-promotion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports overlapping copies inside libstdc++'s own string concatenation
    # ("'" + std::string(x)): a known false positive that would fail every optimised build.
    target_compile_options(tuft_options INTERFACE -Wno-restrict)
endif()
if(TUFT_WERROR)
    target_compile_options(tuft_options INTERFACE -Werror)
endif()
if(TUFT_SANITIZE)
    # float-cast-overflow is not part of "undefined": a float too large for the integer it is
    # converted to (a frame count from 1e30 seconds) must fail the suite too.
    target_compile_options(tuft_options INTERFACE
        -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(tuft_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# Every include in the project is written from the repository root: "platform/math/vec3.h".
target_include_directories(tuft_options INTERFACE ${PROJECT_SOURCE_DIR})

# tuft_library(NAME SOURCES... [DEPS ...]): a static library of one folder, aliased tuft::NAME.
function(tuft_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(tuft_${name} STATIC ${ARG_SOURCES})
    add_library(tuft::${name} ALIAS tuft_${name})
    target_link_libraries(tuft_${name} PUBLIC tuft::options ${ARG_DEPS})
endfunction()

# tuft_test(NAME SOURCES... [DEPS ...] [ENVIRONMENT VAR=VALUE...]): one GoogleTest executable,
# each case its own CTest test; ENVIRONMENT is set for the cases when CTest runs them (not when the
# executable is run by hand).
function(tuft_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tuft::options GTest::gtest GTest::gmock GTest::gtest_main
                                          ${ARG_DEPS})
    # The generated case names are readable on their own; the printed parameter after them would
    # only lengthen every line of the test listing.
    if(ARG_ENVIRONMENT)
        gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                             PROPERTIES TIMEOUT 120 ENVIRONMENT "${ARG_ENVIRONMENT}")
    else()
        gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
    endif()
endfunction()

# tuft_bench(NAME SOURCES... [DEPS ...]): one Google Benchmark executable.
function(tuft_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tuft::options benchmark::benchmark benchmark::benchmark_main
                                          ${ARG_DEPS})
endfunction()

# tuft_window_test(TARGET SOURCES... TEST NAME [DEPS ...] [TIMEOUT S] [FILTERS F...]): a test
# executable drawn through a real GL context, each CTest test run through scripts/with-display.sh
# (a virtual display of its own, so these run side by side). One process per window: Xvfb serves
# one window per process reliably. With FILTERS, one CTest test NAME.F per GoogleTest filter F.
# Under the sanitizers the leak check is off: Mesa's driver modules keep allocations past exit and
# are unloaded before the check, so their leaks cannot be told apart by name.
function(tuft_window_test target)
    cmake_parse_arguments(ARG "" "TEST;TIMEOUT" "SOURCES;DEPS;FILTERS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE tuft::options GTest::gtest GTest::gtest_main
                                            tuft::render tuft::window tuft::cli ${ARG_DEPS})
    set(tests)
    if(ARG_FILTERS)
        foreach(filter ${ARG_FILTERS})
            add_test(NAME ${ARG_TEST}.${filter}
                     COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display.sh
                             $<TARGET_FILE:${target}> --gtest_filter=*.${filter})
            list(APPEND tests ${ARG_TEST}.${filter})
        endforeach()
    else()
        add_test(NAME ${ARG_TEST}
                 COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display.sh $<TARGET_FILE:${target}>)
        set(tests ${ARG_TEST})
    endif()
    set_tests_properties(${tests} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    if(TUFT_SANITIZE)
        set_tests_properties(${tests} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
endfunction()
