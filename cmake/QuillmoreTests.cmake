# quillmore_add_test(<name> SOURCES <files...> LIBS <targets...> [LONG <filter> [COST <cost>]]): a
# GoogleTest binary run by CTest, its tests found by quillmore_discover_tests.
include(GoogleTest)

# ctest starts the tests of the highest COST first. A build tree has no timings of its own until
# its first run (CI builds a clean clone), and then starts the tests in their order, so a test of
# minutes near the end of the list holds the whole run up after the others are done. The tests
# that take a minute or more on a loaded machine therefore carry a cost: the longest (several
# minutes) the higher one.
set(QUILLMORE_LONG_TEST_COST 100)
set(QUILLMORE_LONGEST_TEST_COST 200)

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
  cmake_parse_arguments(T "" "LONG;COST" "SOURCES;LIBS" ${ARGN})
  if(NOT T_COST)
    set(T_COST ${QUILLMORE_LONG_TEST_COST})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  quillmore_discover_tests(${name} "${T_LONG}" ${T_COST} TIMEOUT 300)
endfunction()
