# The targets of many sources compile them eight to a translation unit (CMake's unity build):
# the Qt, GoogleTest and standard headers are parsed, and their inline code compiled, once for
# eight files instead of once for each. So a file-local name (in an unnamed namespace, or static)
# must be unique within its target, and a file's using-directives reach the files after it in
# its batch. Sources with compile options of their own (cmake/CompilerNoise.cmake) are compiled
# alone.
set(QUILLMORE_UNITY_TARGETS
  quillmore_common common_tests
  quillmore_engine_core engine_tests engine_e2e_tests llm_tests llm_e2e_tests
  quillmore_platform quillmore_app app_tests
  lexoran_core lexoran_core_tests)

foreach(target ${QUILLMORE_UNITY_TARGETS})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # GCC warns of a class whose member or base is of a type in an unnamed namespace unless the class
  # is in the main file; in a batch every source is an included file, so every test fixture in an
  # unnamed namespace would be warned of.
  set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -Wno-subobject-linkage)
endforeach()

# Xlib's headers define macros of common names (None, Bool, Status, True, False) that would reach
# every file after them in a batch, so the one file that includes them compiles alone.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/app/platform/linux/XTestKeys.cpp TARGET_DIRECTORY quillmore_platform
  PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)

# Every unity target's sources build as one unit and stay so: a test each compiles its sources as
# one unit, syntax only (scripts/unity-clashes), and fails on a name two of them define. The
# sanitizer build compiles the same sources, so only the normal build checks them.
if(NOT QUILLMORE_SANITIZE)
  foreach(target ${QUILLMORE_UNITY_TARGETS})
    add_test(NAME unity_clashes_${target}
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/unity-clashes ${CMAKE_BINARY_DIR} ${target})
  endforeach()
  # The script itself, on small targets of its own.
  add_test(NAME unity_clashes_script COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/test_unity_clashes.py)
  set_tests_properties(unity_clashes_lexoran_core unity_clashes_lexoran_core_tests unity_clashes_quillmore_app
                       unity_clashes_app_tests
                       PROPERTIES COST ${QUILLMORE_LONG_TEST_COST})
endif()
