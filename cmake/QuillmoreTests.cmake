# quillmore_add_test(<name> SOURCES <files...> LIBS <targets...> [HEADERS <headers...>]
# [LONG <filter> [COST <cost>]]): a GoogleTest binary run by CTest, its tests found by
# quillmore_discover_tests; HEADERS go to quillmore_test_headers.
include(GoogleTest)

# quillmore_test_headers(<target> <headers...>): outside headers (GoogleTest, the standard
# library, Qt, nlohmann/json) that most of a test target's sources include, parsed once into a
# precompiled header rather than once per source: they were most of a short test file's compile
# time. Only headers that keep their own include guards go in, none of the project's. ccache
# caches a compile that uses the header only with the sloppiness its manual names for it (the
# header is made in the same build, and no test uses __DATE__ or __TIME__).
function(quillmore_test_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
endfunction()

# ctest starts the tests of the highest COST first. A build tree has no timings of its own until
# its first run (CI builds a clean clone), and then starts the tests in their order, so a test of
# minutes near the end of the list holds the whole run up after the others are done. The tests
# that take a minute or more on a loaded machine therefore carry a cost: the longest (several
# minutes) the higher one. The meetings e2e, at two and a half minutes the longest of all, starts
# before every other: started after the others of the higher cost, it ended the normal run's
# tests last, 179 s in, 138 s of them its own.
set(QUILLMORE_LONG_TEST_COST 100)
set(QUILLMORE_LONGEST_TEST_COST 200)
set(QUILLMORE_FIRST_TEST_COST 300)

# gtest_discover_tests with the PROPERTIES given; the tests of the GoogleTest filter `long` are
# found apart and carry that cost.
function(quillmore_discover_tests target long cost)
  if(long)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "${long}" PROPERTIES ${ARGN} COST ${cost})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${long}" PROPERTIES ${ARGN})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARGN})
  endif()
endfunction()

function(quillmore_add_test name)
  cmake_parse_arguments(T "" "LONG;COST" "SOURCES;LIBS;HEADERS" ${ARGN})
  if(NOT T_COST)
    set(T_COST ${QUILLMORE_LONG_TEST_COST})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(T_HEADERS)
    quillmore_test_headers(${name} ${T_HEADERS})
  endif()
  quillmore_discover_tests(${name} "${T_LONG}" ${T_COST} TIMEOUT 300)
endfunction()
