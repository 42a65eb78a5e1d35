// Learner slips of pronouns, possessives and punctuation, as check_fast sees them: a missing
// contraction, "there" for "their", "where" for "were", "whom" as a subject, a missing
// possessive apostrophe and a semicolon typed for an apostrophe.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

const LearnerError kPronounsAndPunctuationSlips[] = {
    {"I think your the best.", "your", "you're", "I think you're the best."},
    {"They sold there own car.", "there", "their", "They sold their own car."},
    {"We where late.", "where", "were", "We were late."},
    {"Whom is coming?", "Whom", "Who", "Who is coming?"},
    {"It is someone elses bag.", "elses", "else's", "It is someone else's bag."},
    {"It;s late.", "It;s", "It's", "It's late."},
    {"i'm late again.", "i'm", "I'm", "I'm late again."},
    {"Me and Priya went home.", "Me and Priya", "Priya and I", "Priya and I went home."},
};

TEST(LearnerErrors, PronounsPossessivesAndPunctuation) {
    for (const LearnerError& row : kPronounsAndPunctuationSlips) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
