// The rule-language rule set: which texts it registers under which names and forms, sub-groups
// as single rules, and the stored texts against their reference table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "curated_rule_tables.h"
#include "rill/rill_linter.h"
#include "rule_family_support.h"
#include "rules/rill_rules.h"
#include "unbuilt_rules.h"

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
            if (text.name != text.group) EXPECT_FALSE(group.contains_key(text.name)) << text.group << "-" << text.name;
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

TEST(RillRules, StoredTextsMatchTheirReference) {
    std::map<std::pair<std::string_view, std::string_view>, std::optional<LintKind>> reference;
    for (const auto& row : testing::kRillRules) reference[{row.group, row.name}] = row.kind;
    std::set<std::string_view> unbuilt(std::begin(testing::kUnbuiltRules), std::end(testing::kUnbuiltRules));

    std::set<std::pair<std::string_view, std::string_view>> stored;
    for (const auto& text : rill_rules::rule_texts()) {
        auto known = reference.find({text.group, text.name});
        ASSERT_NE(known, reference.end()) << text.group << "/" << text.name << " is not a rule of the set";
        auto rule = rill::RillLinter::create(text_of(text.text()));
        ASSERT_TRUE(rule) << text.name;
        EXPECT_EQ(rule->kind(), known->second.value_or(LintKind::Miscellaneous)) << text.name;
        EXPECT_FALSE(unbuilt.count(text.group.empty() ? text.name : text.group)) << text.name << " is listed as not built";
        stored.insert({text.group, text.name});
    }
    // Every rule of the set is stored, or its name (or its group's) is on the not-built list: a
    // sub-group is registered whole or not at all.
    for (const auto& row : testing::kRillRules) {
        if (stored.count({row.group, row.name})) continue;
        if (row.group.empty()) {
            EXPECT_TRUE(unbuilt.count(row.name)) << row.name << " is neither stored nor listed";
        } else if (stored.end() != std::find_if(stored.begin(), stored.end(), [&](const auto& s) { return s.first == row.group; })) {
            ADD_FAILURE() << row.group << "/" << row.name << " is missing from its stored sub-group";
        } else {
            EXPECT_TRUE(unbuilt.count(row.group)) << row.group << " is neither stored nor listed";
        }
    }
}

}  // namespace
}  // namespace lexoran_core
