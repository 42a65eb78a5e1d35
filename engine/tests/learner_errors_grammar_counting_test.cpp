// Learner slips of number and counting, as check_fast sees them: there is and there are, one of
// the, mass nouns, quantity phrases, "want" after a pronoun and "complain" as a noun.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

const LearnerError kGrammarCountingSlips[] = {
    {"There is problems with it.", "is problems", "are problems", "There are problems with it."},
    {"She is one of the best student.", "student", "students", "She is one of the best students."},
    {"We need more informations.", "informations", "information", "We need more information."},
    {"Can you give me an advice?", "an advice", "advice", "Can you give me advice?"},
    {"I waited a couple days.", "couple", "couple of", "I waited a couple of days."},
    {"He want a new phone.", "want", "wants", "He wants a new phone."},
    {"I have a complain.", "complain", "complaint", "I have a complaint."},
};

TEST(LearnerErrors, GrammarAndCounting) {
    for (const LearnerError& row : kGrammarCountingSlips) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
