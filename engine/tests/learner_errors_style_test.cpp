// Learner slips in style and redundancy, checked as check_fast checks them.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

TEST(LearnerErrors, StyleAndRedundancy) {
    const LearnerError rows[] = {
        {"This phone is more better.", "more better", "better", "This phone is better."},
        {"Please throw the rubbish.", "throw the rubbish", "throw away the rubbish", "Please throw away the rubbish."},
        {"However we left early.", "However", "However,", "However, we left early."},
        {"Whatever that you say is fine.", " that", "", "Whatever you say is fine."},
    };
    for (const LearnerError& row : rows) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
