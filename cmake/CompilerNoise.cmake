# False alarms that GCC 12 raises from inside libstdc++ on correct code of ours, silenced for that
# compiler only and only in the files where it raises them, so that every other warning, and every
# warning of a later compiler, is still seen. A file goes on a list only when the warning's own
# line is in /usr/include/c++:
#   -Wrestrict: std::operator+(const char*, std::string&&) and std::string's insert and replace
#     "may overlap" (GCC bug 105651, mended in GCC 13); in the test targets, whose precompiled
#     headers (quillmore_test_headers) change what GCC inlines, the same appends and copies are
#     also said to overflow (-Wstringop-overflow) or to lie out of bounds (-Warray-bounds), and
#     silencing one of the three brings up another, so those files go without all three;
#   -Wmaybe-uninitialized: the destructors of the temporaries in a large table's initializer, and a
#     std::optional's payload read after the optional was checked.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 13)
  return()
endif()

# The target's files (paths from the top of the tree) compiled without the warning.
function(quillmore_without_warning warning target)
  if(NOT TARGET ${target})
    return()
  endif()
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -Wno-${warning})
endfunction()

# The test target's files compiled without the three names of the string false alarm.
function(quillmore_without_string_alarms target)
  foreach(warning restrict stringop-overflow array-bounds)
    quillmore_without_warning(${warning} ${target} ${ARGN})
  endforeach()
endfunction()

quillmore_without_warning(restrict quillmore_engine_core
  engine/src/learning/clarity_exercises.cpp engine/src/learning/exercises.cpp engine/src/learning/practice.cpp
  engine/src/learning/practice_sentences.cpp engine/src/store/store_stats.cpp)
quillmore_without_string_alarms(engine_tests
  engine/tests/chat_test.cpp engine/tests/clarity_test.cpp engine/tests/stats_test.cpp engine/tests/store_test.cpp)
quillmore_without_warning(restrict llm_tests engine/tests/llm/job_loop_test.cpp)
quillmore_without_warning(restrict lexoran_core
  lexoran/core/src/rules/grammar/compound_nouns.cpp lexoran/core/src/rules/grammar/noun_verb_confusion.cpp
  lexoran/core/src/rules/grammar/numbers.cpp lexoran/core/src/rules/grammar/there_is_agreement.cpp
  lexoran/core/src/rules/grammar/units_shorthands.cpp lexoran/core/src/rules/grammar/word_forms.cpp
  lexoran/core/src/rules/style/dialect_phrases.cpp lexoran/core/src/rules/style/dialect_tables.cpp)
quillmore_without_string_alarms(lexoran_core_tests
  lexoran/core/tests/compound_nouns_test.cpp lexoran/core/tests/curated_equivalence_test.cpp
  lexoran/core/tests/lexer_test.cpp lexoran/core/tests/lint_group_test.cpp
  lexoran/core/tests/mass_nouns_test.cpp lexoran/core/tests/noun_verb_confusion_test.cpp
  lexoran/core/tests/numbers_test.cpp)
quillmore_without_warning(restrict lexoran_pos_utils_tests
  lexoran/pos_utils/tests/cached_chunker_test.cpp lexoran/pos_utils/tests/cached_tagger_test.cpp)
quillmore_without_warning(restrict quillmore_rule_sweep tools/rule_sweep/rule_sweep.cpp)
quillmore_without_warning(maybe-uninitialized lexoran_core_tests
  lexoran/core/tests/phrase_corrections_test.cpp lexoran/core/tests/verb_constructions_test.cpp)
quillmore_without_warning(maybe-uninitialized check_speed_bench bench/check_speed_bench.cpp)
# At -O1 with the sanitizers, GCC 12 also takes the inactive members of a std::variant (a copied
# rewrite outcome), of std::regex's states and the payload of a std::optional moved from a value
# made whole by its braces (the panel's empty profile) for uninitialized.
if(QUILLMORE_SANITIZE)
  quillmore_without_warning(maybe-uninitialized quillmore_app app/src/cards/RewriteCardView.cpp)
  quillmore_without_warning(maybe-uninitialized quillmore-screenshots app/tools/screenshots.cpp)
  quillmore_without_warning(maybe-uninitialized engine_e2e_tests
    engine/tests/e2e/commands_e2e_test.cpp engine/tests/e2e/store_e2e_test.cpp)
endif()
