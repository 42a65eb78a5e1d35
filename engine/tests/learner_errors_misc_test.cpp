// Slips that the miscellaneous rules catch (to/too, let's, articles, set phrases, did + past),
// each beside its corrected twin, checked as check_fast checks a text: the whole curated group
// over the real lexicon.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

const LearnerError kMiscSlips[] = {
    {"The box is to heavy.", "to", "too", "The box is too heavy."},
    {"Lets go home.", "Lets", "Let's", "Let's go home."},
    {"This is an book.", "an", "a", "This is a book."},
    {"These kind of things happen.", "kind", "kinds", "These kinds of things happen."},
    {"Despite of the rain, we went.", "Despite of", "Despite", "Despite the rain, we went."},
    {"He did went home.", "went", "go", "He did go home."},
    {"I want too go.", "too", "to", "I want to go."},
    {"Despite it is late, we left.", "it is", "being", "Despite being late, we left."},
};

TEST(LearnerErrorsMisc, EachSlipDrawsItsFixAndEachTwinNothing) {
    for (const LearnerError& row : kMiscSlips) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
