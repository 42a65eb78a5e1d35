// The rule-language rule set: which texts it registers under which names and forms, sub-groups
// as single rules, and the stored texts against their reference table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "linting/rill_linter.h"
#include "rule_family_support.h"
#include "rules/rill_rules.h"

namespace lexoran_core {
namespace {

using linting::LintGroup;
using linting::LintKind;
namespace rill_rules = linting::rill_rules;

std::string_view text_of(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Each top-level text is registered under its name, as a sentence rule when its scope is the
// sentence and as a chunk rule otherwise; each sub-group as one plain rule, its members not at all.
TEST(RillRules, TopLevelRulesAndSubGroupsAreTheNames) {
    LintGroup group = rill_rules::lint_group();
    std::set<std::string_view> expected;
    for (const auto& text : rill_rules::rule_texts()) {
        if (!text.group.empty()) {
            expected.insert(text.group);
            EXPECT_TRUE(group.linters().contains(text.group)) << text.group;
            // `Hazzle` has a member of its own name, which the sub-group's key stands for.
            if (text.name != text.group) {
                EXPECT_FALSE(group.contains_key(text.name)) << text.group << "-" << text.name;
            }
            continue;
        }
        expected.insert(text.name);
        auto rule = rill::RillLinter::create(text_of(text.text()));
        ASSERT_TRUE(rule) << text.name;
        const bool sentence = rule->scope() == rill::RillScope::Sentence;
        EXPECT_EQ(group.sentence_expr_linters().contains(text.name), sentence) << text.name;
        EXPECT_EQ(group.chunk_expr_linters().contains(text.name), !sentence) << text.name;
    }
    auto keys = group.iter_keys();
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()), expected);
    EXPECT_EQ(keys.size(), expected.size());
    for (std::string_view name : keys) EXPECT_TRUE(group.config.is_rule_enabled(name)) << name;
    EXPECT_TRUE(group.sentence_expr_linters().contains("IncludingButNotLimitedToPunctuation"));
    EXPECT_EQ(group.linters().at("MayOfPronoun")->description(), "A collection of linters that can be run as one.");
}

TEST(RillRules, ASubGroupIsSwitchedAsAWhole) {
    LintGroup group = rill_rules::lint_group();
    auto found = testing::findings(group, "so may of us are here");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, "MayOfPronoun");
    EXPECT_EQ(found[0].text, "may of us");
    EXPECT_EQ(found[0].suggestions, std::vector<std::string>{"many of us"});
    EXPECT_EQ(found[0].kind, LintKind::Typo);

    group.config.set_rule_enabled("MayOfPronoun", false);
    EXPECT_TRUE(testing::findings(group, "so may of us are here").empty());
}

TEST(RillRules, FindingsOfTheStoredTexts) {
    LintGroup group = rill_rules::lint_group();
    auto couple = testing::findings(group, "There are a couple of more rules.");
    ASSERT_EQ(couple.size(), 1u);
    EXPECT_EQ(couple[0].rule, "ACoupleMore");
    EXPECT_EQ(couple[0].text, "a couple of more");
    EXPECT_EQ(couple[0].suggestions, std::vector<std::string>{"a couple more"});
    EXPECT_EQ(couple[0].message, "The correct wording is `a couple more`, without the `of`.");
    EXPECT_EQ(couple[0].kind, LintKind::Redundancy);
    EXPECT_EQ(couple[0].priority, 31);

    auto dos = testing::findings(group, "He dos.");
    ASSERT_EQ(dos.size(), 1u);
    EXPECT_EQ(dos[0].rule, "HeDos");
    EXPECT_EQ(dos[0].span, Span(3, 6));
    EXPECT_EQ(dos[0].suggestions, std::vector<std::string>{"does"});
}

TEST(RillRules, ATakenNameKeepsItsRuleAndAMissingKindIsMiscellaneous) {
    LintGroup group = LintGroup::empty();
    rill_rules::add_rill_linter(group, "Rule", R"(expr main (cat)
let message "first"
let description "d"
let becomes "dog")");
    rill_rules::add_rill_linter(group, "Rule", R"(expr main (cat)
let message "second"
let description "d"
let becomes "dog"
let kind "Typo")");
    group.set_all_rules_to(true);
    auto found = testing::findings(group, "a cat");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "first");
    EXPECT_EQ(found[0].kind, LintKind::Miscellaneous);
}

// The stored texts are the one list of the rule-language rules: 376 texts, 14 of them
// sub-groups, of the documented kinds (a text that sets none is Miscellaneous).
TEST(RillRules, StoredTextsHoldTheDocumentedKinds) {
    std::map<LintKind, std::size_t> kinds;
    std::set<std::string_view> sub_groups;
    for (const auto& text : rill_rules::rule_texts()) {
        auto rule = rill::RillLinter::create(text_of(text.text()));
        ASSERT_TRUE(rule) << text.name;
        ++kinds[rule->kind()];
        if (!text.group.empty()) sub_groups.insert(text.group);
    }
    EXPECT_EQ(rill_rules::rule_texts().size(), 376u);
    EXPECT_EQ(sub_groups.size(), 14u);
    const std::map<LintKind, std::size_t> expected = {
        {LintKind::Usage, 94},        {LintKind::Typo, 59},          {LintKind::Grammar, 45},
        {LintKind::Eggcorn, 41},      {LintKind::Style, 28},         {LintKind::Punctuation, 28},
        {LintKind::WordChoice, 23},   {LintKind::Spelling, 18},      {LintKind::Redundancy, 11},
        {LintKind::Miscellaneous, 10}, {LintKind::Malapropism, 4},   {LintKind::BoundaryError, 4},
        {LintKind::Agreement, 4},     {LintKind::Nonstandard, 3},    {LintKind::Enhancement, 3},
        {LintKind::Repetition, 1},
    };
    EXPECT_EQ(kinds, expected);
}

}  // namespace
}  // namespace lexoran_core
