// Be + adjective confusions: the table, and which nouns after a form of "be" its rules flag.
#include <gtest/gtest.h>

#include "fixture_dictionary.h"
#include "rule_family_support.h"
#include "rules/tables/be_adjective_confusions.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
namespace be_adjective_confusions = linting::be_adjective_confusions;

// Checks the rules that replace a noun after a form of "be" with its adjective. One rule group and
// one small dictionary are built on first use and shared by the tests. check parses a text with
// that dictionary, runs the group over it and returns the findings, whose rule, suggestion, kind,
// priority, span and message the tests compare.
linting::LintGroup& be_adjective_confusions_group() {
    static linting::LintGroup shared = be_adjective_confusions::lint_group();
    return shared;
}

// The subject pronouns are the only words whose metadata these rules read.
const testing::FixtureDictionary& pronouns() {
    static const testing::FixtureDictionary dictionary = [] {
        testing::FixtureDictionary d;
        DictWordMetadata subject;
        subject.pronoun = PronounData{};
        subject.pronoun->is_subject = true;
        for (auto word : {U"i", U"we", U"you", U"he", U"she", U"it", U"they"}) d.add(word, subject);
        return d;
    }();
    return dictionary;
}

std::vector<testing::Finding> check(std::string_view text) {
    return testing::findings(be_adjective_confusions_group(), testing::parse_with(pronouns(), text));
}

TEST(BeAdjective, TheTable) {
    EXPECT_EQ(be_adjective_confusions::table().size(), 5u);
    // Counted apart from the table rows, so a row that yields no linter shows up here.
    EXPECT_EQ(be_adjective_confusions_group().linters().size(), 5u);
    for (std::string_view name : be_adjective_confusions_group().iter_keys()) EXPECT_TRUE(be_adjective_confusions_group().config.is_rule_enabled(name));
    EXPECT_EQ(be_adjective_confusions_group().linters().at("BeBiased")->description(),
              "Detects incorrect use of 'be + verb' instead of `be + adjective`.");
}

TEST(BeAdjective, NounsAfterBeAreFlagged) {
    struct Case {
        const char* text;
        const char* rule;
        const char* suggestion;
    };
    // Contractions appear with a straight apostrophe, a curly one and none. The suggestion follows
    // the capital of the flagged noun: "Shock" gives "Shocked".
    const Case cases[] = {
        {"They are bias.", "BeBiased", "biased"},
        {"I'm concern about it", "BeConcerned", "concerned"},
        {"Theyre concern", "BeConcerned", "concerned"},
        {"I am concern", "BeConcerned", "concerned"},
        {"She was Shock", "BeShocked", "Shocked"},
        {"We were prejudice.", "BePrejudiced", "prejudiced"},
        {"You’re worry", "BeWorried", "worried"},
        {"we are worry", "BeWorried", "worried"},
    };
    for (const auto& c : cases) {
        auto found = check(c.text);
        // Stops the test before found[0] is read from an empty list.
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].rule, c.rule) << c.text;
        EXPECT_EQ(found[0].suggestions, std::vector<std::string>{c.suggestion}) << c.text;
        EXPECT_EQ(found[0].kind, LintKind::Usage);
        EXPECT_EQ(found[0].priority, 127);
    }
    auto bias = check("They are bias.");
    ASSERT_EQ(bias.size(), 1u);
    // "They are " takes offsets 0 to 8, so the noun fills 9 to 12; the end, 13, is exclusive and
    // leaves the period out.
    EXPECT_EQ(bias[0].span, Span(9, 13));
    EXPECT_EQ(bias[0].message, "Use the adjective 'biased' instead of the noun 'bias'.");
}

TEST(BeAdjective, TextsThatAreLeftAlone) {
    // Quiet texts have "it" as the subject, a form that is already right, a noun that opens a
    // compound such as "worry free", or "there" before the pronoun.
    for (const char* text : {"It is concern", "it was shock", "They are biased", "They are biases",
                             "We are worry free", "they are shock resistant", "we are worry-free",
                             "Was there they are bias", "there we are concern", "they are bias adjusted"}) {
        EXPECT_TRUE(check(text).empty()) << text;
    }
    // Nothing before the match: the test for a preceding "there" does not apply.
    EXPECT_EQ(check("we are concern").size(), 1u);
}

}  // namespace
}  // namespace lexoran_core
