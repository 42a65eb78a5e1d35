// check_fast through the binary over the preposition, fixed-phrase and word-order rules: spans in
// UTF-16 units after a character outside the Basic Multilingual Plane, kinds, categories and
// messages, and a paragraph of correct English they leave alone.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

TEST(CheckFastWordChoicePhrases, FindingsAfterAnEmoji) {
    // The emoji counts two UTF-16 units.
    const RuleFinding cases[] = {
        {"😀 Far be it for me to judge.", rule_issue(13, 16, "for", {"from"}, "grammar", "word_choice",
                                                    "Far be it for is a common error for far be it from")},
        {"😀 I live in the third floor.", rule_issue(10, 12, "in", {"on"}, "grammar", "word_choice",
                                                    "Corrects in to on when talking about position inside a building")},
        {"😀 No longer he is here.",
         rule_issue(3, 18, "No longer he is", {"He is no longer"}, "grammar", "word_order",
                    "Consider moving the pronoun to before no longer.")},
    };
    expect_findings(cases);
}

TEST(CheckFastWordChoicePhrases, ACorrectParagraphDrawsNothing) {
    expect_no_findings({
        "Far be it from me to judge, but she is good at math and interested in history. I live on the "
        "third floor, and he looked up at the top floor. No harm, no foul. I saw him a long time ago; he "
        "is a friend of mine, and it means a lot to me. I am looking forward to meeting you."});
}

}  // namespace
}  // namespace quillmore_engine::testing
