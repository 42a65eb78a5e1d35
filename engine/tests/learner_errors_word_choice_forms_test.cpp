// Learner slips in garbled idioms, confused words and verb constructions, checked as check_fast
// checks them.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

TEST(LearnerErrors, WordChoiceForms) {
    const LearnerError rows[] = {
        {"I am passionate for music.", "for", "about", "I am passionate about music."},
        {"Our team won the price.", "price", "prize", "Our team won the prize."},
        {"It was a waist of time.", "waist", "waste", "It was a waste of time."},
        {"I wish I can fly.", "can", "could", "I wish I could fly."},
        {"It is worth to visit.", "to visit", "visiting", "It is worth visiting."},
        {"They were aloud to leave.", "were aloud", "were allowed", "They were allowed to leave."},
    };
    for (const LearnerError& row : rows) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
