// check_fast through the binary over the counting rules: there-is agreement, a mass noun's plural
// and a quantity phrase without "of", with UTF-16 spans, kinds, categories and messages, and a
// paragraph of correct English they leave alone.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

TEST(CheckFastGrammarCounting, Findings) {
    const RuleFinding cases[] = {
        {"There is books.", rule_issue(6, 14, "is books", {"are books", "is a book"}, "grammar", "agreement",
                                       "There is disagreement in number between the verb and the noun.")},
        // The emoji counts two UTF-16 units. The spelling rule and WrongNegative (the "in" of
        // an unknown word) flag the same word; their suggestions follow the first rule's.
        {"😀 We need more informations.",
         rule_issue(16, 28, "informations", {"information", "information's", "informatics", "deformations"}, "grammar",
                    "grammar", "The word information is a mass noun and should not be pluralized.")},
        {"I waited a couple days.",
         rule_issue(11, 17, "couple", {"couple of"}, "grammar", "other", "Add of in this quantity phrase.")},
    };
    expect_findings(cases);
}

TEST(CheckFastGrammarCounting, ACorrectParagraph) {
    expect_no_findings({
        "There are many books on the shelf, and there is one table by the window. She is one of the best students "
        "in her class. We need more information and some advice. I waited a couple of days for the new furniture. "
        "He wants a new phone, and I have a complaint about the old one."});
}

}  // namespace
}  // namespace quillmore_engine::testing
