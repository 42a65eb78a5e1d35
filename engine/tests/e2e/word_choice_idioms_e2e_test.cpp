// check_fast through the binary over the idiom and word-choice rules: spans in UTF-16 units after
// a character outside the Basic Multilingual Plane, kinds, categories and messages, and a
// paragraph of correct English they leave alone.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

TEST(CheckFastWordChoiceIdioms, FindingsAfterAnEmoji) {
    // The emoji counts two UTF-16 units.
    const RuleFinding cases[] = {
        {"😀 They accused him for lying.", rule_issue(20, 23, "for", {"of"}, "grammar", "word_choice",
                                                     "The correct preposition is of, not for.")},
        {"😀 I go there everyday.", rule_issue(14, 22, "everyday", {"every day"}, "grammar", "word_choice",
                                              "You probably mean the adverb every day here.")},
        {"😀 Have you every been there?", rule_issue(12, 17, "every", {"ever"}, "spelling", "spelling",
                                                    "Is this every a typo that should be ever?")},
    };
    expect_findings(cases);
}

TEST(CheckFastWordChoiceIdioms, ACorrectParagraphDrawsNothing) {
    expect_no_findings({
        "We still have a ways to go. They accused him of lying, and I did it on my own. "
        "She declined the offer and made a mistake. Have you ever been there? I go there every day, "
        "and everyday life is calm. The storm caused damage to the roof, but you must pay the damages."});
}

}  // namespace
}  // namespace quillmore_engine::testing
