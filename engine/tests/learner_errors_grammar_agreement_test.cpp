// Learner slips of agreement and verb form, as check_fast sees them: its and it's, a pronoun and
// its verb, a noun written for its verb, and past forms after have, helped, will and to.
#include "learner_errors.h"

namespace quillmore_engine::testing {
namespace {

const LearnerError kGrammarAgreementSlips[] = {
    {"She have two brothers.", "have", "has", "She has two brothers."},
    {"He go to school every day.", "go", "goes", "He goes to school every day."},
    {"They is late again.", "is", "are", "They are late again."},
    {"I are ready now.", "I are", "I am", "I am ready now."},
    {"Has we finished the work?", "Has", "Have", "Have we finished the work?"},
    {"The dog wagged it's tail.", "it's", "its", "The dog wagged its tail."},
    {"Its a shame.", "Its", "It's", "It's a shame."},
    {"I advice you to wait.", "advice", "advise", "I advise you to wait."},
    {"I have went home.", "went", "gone", "I have gone home."},
    {"We helped cleaned the room.", "cleaned", "clean", "We helped clean the room."},
    {"I will went there tomorrow.", "will went", "will go", "I will go there tomorrow."},
    {"I want to decides now.", "to decides", "to decide", "I want to decide now."},
};

TEST(LearnerErrors, GrammarAndAgreement) {
    for (const LearnerError& row : kGrammarAgreementSlips) expect_learner_error(row);
}

}  // namespace
}  // namespace quillmore_engine::testing
