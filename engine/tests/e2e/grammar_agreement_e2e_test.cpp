// check_fast through the binary over the agreement and verb-form rules: spans in UTF-16 units
// (after a character outside the Basic Multilingual Plane too), kinds, categories and messages
// (without their backquotes), and a paragraph of correct English they leave alone.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

TEST(CheckFastGrammarAgreement, Findings) {
    const RuleFinding cases[] = {
        // The emoji counts two UTF-16 units.
        {"😀 He go to school.",
         rule_issue(6, 8, "go", {"goes"}, "grammar", "agreement",
                    "The form of the verb must agree in grammatical number with the pronoun.")},
        {"The dog wagged it's tail.",
         rule_issue(15, 19, "it's", {"its"}, "grammar", "agreement",
                    "Use the possessive pronoun its (without an apostrophe) to show ownership. The word it's (with "
                    "an apostrophe) is a contraction of 'it is' or 'it has' and should not be used to indicate "
                    "possession.")},
        {"Its a shame.", rule_issue(0, 3, "Its", {"It's", "It has"}, "grammar", "punctuation",
                                    "Use it's (short for it has or it is) here, not the possessive its.")},
        {"I have went home.",
         rule_issue(7, 11, "went", {"gone"}, "grammar", "grammar",
                    "Use the past participle gone instead of went when using compound tenses or passive voice.")},
        {"I advice you to wait.", rule_issue(2, 8, "advice", {"advise"}, "grammar", "word_choice",
                                             "advice is a noun, the verb should be advise.")},
    };
    expect_findings(cases);
}

TEST(CheckFastGrammarAgreement, ACorrectParagraph) {
    expect_no_findings({
        "The library opened its doors again in March. It's the quietest it has been in years, and the staff hope "
        "people will come back. She has two brothers, and he goes to school by bus. They are happy with the new "
        "roof, which has lasted through the winter. We helped clean the rooms, and the council will decide next "
        "month whether to open on Sundays. I advise you to visit soon."});
}

}  // namespace
}  // namespace quillmore_engine::testing
