// check_fast through the binary over the style, redundancy and idiom rules: spans, kinds,
// categories, severities and messages as the engine shows them, and regional words the engine
// leaves out.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

TEST(CheckFastStyleRules, RedundancyIntensifiersAndIdioms) {
    const RuleFinding cases[] = {
        {"It is for free of charge.",
         rule_issue(6, 24, "for free of charge", {"for free", "free of charge"}, "style", "redundancy",
                    "Use only either for free or free of charge")},
        {"It is very unique.",
         rule_issue(6, 17, "very unique", {"unique", "very special", "very rare", "very unusual"}, "grammar",
                    "word_choice",
                    "Unique is absolute, so consider using unique alone or a more precise adjective such as special, "
                    "rare, or unusual.")},
        {"You hit the nail on the hat.",
         rule_issue(24, 27, "hat", {"head"}, "grammar", "other", "Did you mean head?")},
    };
    expect_findings(cases);
}

TEST(CheckFastStyleRules, RegionalWordsAreNotShown) {
    expect_no_findings({"It is on the cards.", "We filled the lorry with petrol."});
}

}  // namespace
}  // namespace quillmore_engine::testing
