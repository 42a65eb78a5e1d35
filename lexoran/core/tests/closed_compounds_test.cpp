// Closed compounds: the table, and the findings its rules give on open and hyphenated spellings.
#include <gtest/gtest.h>

#include <cctype>

#include "rule_family_support.h"
#include "rule_harness.h"
#include "rules/tables/closed_compounds.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
namespace closed_compounds = linting::closed_compounds;

linting::LintGroup& closed_compounds_group() {
    static linting::LintGroup shared = closed_compounds::lint_group();
    return shared;
}

TEST(ClosedCompounds, TheTable) {
    auto table = closed_compounds::table();
    EXPECT_EQ(table.size(), 64u);
    std::size_t two_variants = 0;
    for (const auto& row : table) {
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(row.name[0]))) << row.name;
        EXPECT_FALSE(row.variants[0].empty()) << row.name;
        two_variants += !row.variants[1].empty();
    }
    EXPECT_EQ(two_variants, 3u);  // Keystroke, Keystrokes, Worthwhile
    EXPECT_EQ(closed_compounds_group().iter_keys().size(), 64u);
    EXPECT_EQ(closed_compounds_group().linters().size(), 64u);
    for (std::string_view name : closed_compounds_group().iter_keys()) EXPECT_TRUE(closed_compounds_group().config.is_rule_enabled(name));
    EXPECT_EQ(closed_compounds_group().linters().at("Anybody")->description(),
              "Looks for incorrect spacing inside the closed compound `anybody`.");
}

TEST(ClosedCompounds, OpenSpellingsGiveTheClosedWord) {
    const testing::OneFix cases[] = {
        {"Is any body home?", "Anybody", "any body", "anybody"},
        {"Any body home?", "Anybody", "Any body", "Anybody"},
        {"It was worth-while.", "Worthwhile", "worth-while", "worthwhile"},
        {"It was worth while.", "Worthwhile", "worth while", "worthwhile"},
        {"One key stoke.", "Keystroke", "key stoke", "keystroke"},
        {"Every one came.", "Everyone", "Every one", "Everyone"},
        {"Tom and every one else", "Everyone", "every one", "everyone"},
        {"in so far as I know", "Insofar", "in so far", "insofar"},
        {"THE RE", "There", "THE RE", "THERE"},
        {"Over all, it went well.", "Overall", "Over all", "Overall"},
        {"Is some body there?", "Somebody", "some body", "somebody"},
        {"It is wide spread.", "Widespread", "wide spread", "widespread"},
        {"It sold world wide.", "Worldwide", "world wide", "worldwide"},
    };
    for (const auto& c : cases) {
        testing::expect_one_finding(closed_compounds_group(), c.text, c.rule, c.covered, {c.suggestion}, LintKind::Miscellaneous, 31);
    }
    auto any_body = testing::findings(closed_compounds_group(), "any body");
    ASSERT_EQ(any_body.size(), 1u);
    EXPECT_EQ(any_body[0].message, "Did you mean the closed compound `anybody`?");
}

TEST(ClosedCompounds, ClosedAndUnrelatedWordsAreLeftAlone) {
    // Open spellings that are correct English where they stand: before "of" (and, for "over
    // all", a determiner), before a hyphen, where the last word begins a compound, and "every
    // one" after "each and".
    for (const char* text : {"anybody", "Is anybody home?", "any bodies", "anybody, where", "every one of them",
                             "each and every one", "Each and every one came.",
                             "Every one of us", "any body of water", "some one of you", "over all the fields",
                             "control over all of it", "my self-esteem", "the re-election", "with out-of-date maps",
                             "a wide spread of prices", "the World Wide Web", "the world wide web"}) {
        EXPECT_TRUE(testing::findings(closed_compounds_group(), text).empty()) << text;
    }
}

// "some body", "any body" and "every body" before a word tagged as a noun name a body, and
// "over all" is a preposition and a quantifier; before a verb or anything else, or after a
// determiner, they are the closed word split apart. Needs the words' classes and tags.
TEST(ClosedCompounds, BeforeANounTheWordsStandApart) {
    for (const char* text : {"I bought some body lotion.", "Does any body part hurt?", "Every body type is fine.",
                             "He has power over all employees.", "The rain spread over all areas."}) {
        EXPECT_TRUE(testing::findings(closed_compounds_group(), testing::Lexicon::real().parse(text)).empty()) << text;
    }
    for (const char* text : {"Some body help me!", "Is some body there?", "Every body knows it.", "Any body home?",
                             "The over all cost is high.", "Its over all design is nice."}) {
        auto found = testing::findings(closed_compounds_group(), testing::Lexicon::real().parse(text));
        EXPECT_EQ(found.size(), 1u) << text;
    }
}

}  // namespace
}  // namespace lexoran_core
