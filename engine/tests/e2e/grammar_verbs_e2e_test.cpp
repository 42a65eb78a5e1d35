// check_fast through the binary over the rules around verbs (modals, infinitives, comparisons,
// prepositions): spans, categories and messages (without their backquotes), and a paragraph of
// correct English they leave alone.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

TEST(CheckFastGrammarVerbs, Findings) {
    const RuleFinding cases[] = {
        {"You could of told me.", rule_issue(4, 12, "could of", {"could have"}, "grammar", "word_choice",
                                             "Use have rather than of here.")},
        {"She is taller then me.",
         rule_issue(14, 18, "then", {"than"}, "grammar", "other", "Did you mean than?")},
        {"Some people thrive off of praise.",
         rule_issue(19, 25, "off of", {"on"}, "style", "style",
                    "Consider using thrive on instead of thrive off or thrive off of.")},
    };
    expect_findings(cases);
}

TEST(CheckFastGrammarVerbs, ACorrectParagraph) {
    expect_no_findings({
        "She's been learning to code in Python, and she could have finished sooner. I need to go now, but I "
        "would never have guessed how to fix it. Let him go if he wants to. It is bigger than the old one, and "
        "it will be ready soon. Take a look to see what changed. He might of course come back."});
}

}  // namespace
}  // namespace quillmore_engine::testing
