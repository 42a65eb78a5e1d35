// check_fast through the binary over the pronoun, possessive and punctuation rules: spans,
// categories and messages (without their backquotes), spacing faults that the engine drops, and
// a paragraph of correct English they leave alone.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

TEST(CheckFastPronounsAndPunctuation, Findings) {
    const RuleFinding cases[] = {
        {"Your the best.", rule_issue(0, 4, "Your", {"You're", "You are"}, "grammar", "word_choice",
                                      "Use the contraction or separate the words instead.")},
        {"They made there own luck.", rule_issue(10, 15, "there", {"their"}, "grammar", "word_choice",
                                                 "Did you mean the possessive their?")},
        {"red ,blue", rule_issue(3, 5, " ,", {", "}, "grammar", "punctuation",
                                 "Don't use a space before a comma. Use a space after a comma.")},
        // Spacing faults are formatting: the engine drops them.
        {"Hello  world.", json::array()},
    };
    expect_findings(cases);
}

TEST(CheckFastPronounsAndPunctuation, ACorrectParagraph) {
    expect_no_findings({
        "They were the best team in the league, and their coach said so. We were late, but nobody minded. "
        "Priya and I went home after the game, where we met someone else's dog. Who is coming tomorrow? "
        "Neither he nor I can stay long, so we all agree to leave early. I bought apples, oranges, and pears."});
}

}  // namespace
}  // namespace quillmore_engine::testing
