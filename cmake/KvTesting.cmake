# SPDX-License-Identifier: GPL-3.0-or-later
include(GoogleTest)

# kv_add_test(NAME SOURCES... [LIBS libs...] [UI])
# One GoogleTest program; every TEST becomes a ctest test named PREFIX + suite.case.
# UI tests get a QApplication on Qt's offscreen platform with SDL's dummy audio driver.
function(kv_add_test name)
    cmake_parse_arguments(ARG "UI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_UI)
        target_link_libraries(${name} PRIVATE kv-ui-test-main)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE KV_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    # Shared test helpers (temporary folders, scripted draws) live at the top of tests/.
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # Discovered tests take a single ENVIRONMENT entry (a list would be split into properties);
    # the UI test main sets the offscreen platform and the dummy audio driver itself.
    gtest_discover_tests(${name}
        TEST_PREFIX "${KV_TEST_PREFIX}"
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300)
endfunction()

# kv_add_fuzzer(NAME SOURCES... LIBS libs... CORPUS dir [SECONDS n])
# A libFuzzer target (sanitizer build only) and a ctest test that runs it briefly over
# its seed corpus. New inputs go to a scratch folder in the build tree, never the sources.
function(kv_add_fuzzer name)
    if(NOT KV_SANITIZE)
        return()
    endif()
    cmake_parse_arguments(ARG "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SECONDS)
        set(ARG_SECONDS 10)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    file(MAKE_DIRECTORY ${scratch})
    add_test(NAME ${KV_TEST_PREFIX}fuzz.${name}
        COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -timeout=10
                ${scratch} ${ARG_CORPUS})
    set_tests_properties(${KV_TEST_PREFIX}fuzz.${name} PROPERTIES
        TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()
