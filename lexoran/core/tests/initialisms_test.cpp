// Initialisms: the table, and the expansions its rules offer.
#include <gtest/gtest.h>

#include "rule_family_support.h"
#include "rules/tables/initialisms.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
namespace initialisms = linting::initialisms;

// All tests in this file share one group, built on first use. The reference is not const, so a
// test that switched a rule off would change the result of the tests that run after it.
linting::LintGroup& initialisms_group() {
    static linting::LintGroup shared = initialisms::lint_group();
    return shared;
}

TEST(Initialisms, TheTable) {
    // The table and the group are counted separately, so a row that did not become a rule would
    // show up as a difference. Adding a row means changing both numbers.
    EXPECT_EQ(initialisms::table().size(), 25u);
    EXPECT_EQ(initialisms_group().chunk_expr_linters().size(), 25u);
    // Each rule has to be enabled without any setting being made.
    for (std::string_view name : initialisms_group().iter_keys()) EXPECT_TRUE(initialisms_group().config.is_rule_enabled(name));
    EXPECT_EQ(initialisms_group().chunk_expr_linters().at("ToBeHonest")->description(), "Expands an initialism.");
}

TEST(Initialisms, ExpansionsTakeACapitalFromTheFirstLetter) {
    struct Case {
        const char* text;
        const char* rule;
        std::vector<std::string> suggestions;
    };
    const Case cases[] = {
        {"afaik", "AsFarAsIKnow", {"as far as I know"}},
        {"AFAIK", "AsFarAsIKnow", {"As far as I know"}},
        {"Afaik", "AsFarAsIKnow", {"As far as I know"}},
        // The pronoun stays a capital whatever the token's case.
        {"idk", "IDontKnow", {"I don't know"}},
        {"IDK", "IDontKnow", {"I don't know"}},
        {"IMHO", "InMyHumbleOpinion", {"In my humble opinion", "In my honest opinion"}},
        {"ELI5", "ExplainLikeImFive", {"Explain like I'm five"}},
        {"eli5", "ExplainLikeImFive", {"explain like I'm five"}},
        {"iykyk", "IfYouKnowYouKnow", {"if you know, you know"}},
        {"tbh", "ToBeHonest", {"to be honest"}},
    };
    for (const auto& c : cases) {
        auto found = testing::findings(initialisms_group(), c.text);
        // The lines below read found[0], so the test has to stop here when nothing was found.
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].rule, c.rule) << c.text;
        // The finding has to cover the token as written, not its expansion.
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].suggestions, c.suggestions) << c.text;
        EXPECT_EQ(found[0].message, "Try expanding this initialism.");
        EXPECT_EQ(found[0].kind, LintKind::Miscellaneous);
        EXPECT_EQ(found[0].priority, 127);
    }
    auto in_text = testing::findings(initialisms_group(), "Well, IMHO it works.");
    ASSERT_EQ(in_text.size(), 1u);
    // "Well," and the space fill indexes 0 to 5, so the token covers 6 to 9 and the span ends at
    // 10, one past its last letter.
    EXPECT_EQ(in_text[0].span, Span(6, 10));
}

TEST(Initialisms, PartsOfLongerWordsAreLeftAlone) {
    // The first four begin with an initialism but go on with another letter, so a match on the
    // beginning of a word would be wrong. The last is already written out.
    for (const char* text : {"btwn", "fyis", "afaiks", "imhoo", "by the way"}) {
        EXPECT_TRUE(testing::findings(initialisms_group(), text).empty()) << text;
    }
}

}  // namespace
}  // namespace lexoran_core
