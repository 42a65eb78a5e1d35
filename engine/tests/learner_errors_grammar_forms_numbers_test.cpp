// Learner slips of word forms, numbers, dates and compounds, as check_fast sees them: a regular
// plural of an irregular noun, a month in lower case, a time shorthand, "few" for "a few",
// "since" with a duration, "of all times", "alot" and "me" in a compound subject.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

const LearnerError kGrammarFormsNumbersSlips[] = {
    {"I have two childs.", "childs", "children", "I have two children."},
    {"We met in may 2024.", "may", "May", "We met in May 2024."},
    {"It takes 3 hrs.", "hrs", "hours", "It takes 3 hours."},
    {"I came few days ago.", "few", "a few", "I came a few days ago."},
    {"I live here since three days.", "since three days", "for three days", "I live here for three days."},
    {"It is the best film of all times.", "times", "time", "It is the best film of all time."},
    {"Alot of people came.", "Alot", "A lot", "A lot of people came."},
    {"My sister and me were late.", "me", "I", "My sister and I were late."},
};

TEST(LearnerErrors, GrammarFormsAndNumbers) {
    for (const LearnerError& row : kGrammarFormsNumbersSlips) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
