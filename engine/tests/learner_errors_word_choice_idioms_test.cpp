// Learner slips in idioms, confused words and collocations, checked as check_fast checks them.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

TEST(LearnerErrors, WordChoiceIdioms) {
    const LearnerError rows[] = {
        {"I have bough a new car.", "bough", "bought", "I have bought a new car."},
        {"He did a mistake again.", "did", "made", "He made a mistake again."},
        {"We met on accident.", "on", "by", "We met by accident."},
        {"Have you every been there?", "every", "ever", "Have you ever been there?"},
        {"The flood caused many damages.", "damages", "damage", "The flood caused a lot of damage."},
    };
    for (const LearnerError& row : rows) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
