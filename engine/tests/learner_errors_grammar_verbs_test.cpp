// Learner slips around verbs, as check_fast sees them: a missing "to", "to" after "let", a
// doubled comparative, "to" before the object of "ask", a missing "be", and the wrong preposition
// in "the reason of" and "take care about".
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

const LearnerError kGrammarVerbSlips[] = {
    {"I need go now.", "need", "need to", "I need to go now."},
    {"Let him to go.", " to", "", "Let him go."},
    {"It is more bigger.", "more bigger", "bigger", "It is bigger."},
    {"Ask to him.", "to ", "", "Ask him."},
    {"It will ready soon.", "will", "will be", "It will be ready soon."},
    {"I know the reason of leaving.", "of", "for", "I know the reason for leaving."},
    {"She took care about it.", "about", "of", "She took care of it."},
    {"You could of told me.", "could of", "could have", "You could have told me."},
    {"She is taller then me.", "then", "than", "She is taller than me."},
};

TEST(LearnerErrors, GrammarAroundVerbs) {
    for (const LearnerError& row : kGrammarVerbSlips) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
