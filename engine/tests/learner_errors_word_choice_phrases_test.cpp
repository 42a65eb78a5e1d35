// Learner slips in prepositions, fixed phrases and word forms, checked as check_fast checks them.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

TEST(LearnerErrors, WordChoicePhrases) {
    const LearnerError rows[] = {
        {"She is good in math.", "in", "at", "She is good at math."},
        {"I am interested on history.", "on", "in", "I am interested in history."},
        {"I saw him long time ago.", "long time ago", "a long time ago", "I saw him a long time ago."},
        {"He is a friend of me.", "me", "mine", "He is a friend of mine."},
        {"It means a lot for me.", "for", "to", "It means a lot to me."},
        {"I'm looking forward to be there.", "be", "being", "I'm looking forward to being there."},
    };
    for (const LearnerError& row : rows) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
