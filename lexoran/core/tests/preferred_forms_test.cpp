// Hyphenated forms, redundancy, oxymorons and preferred past forms: each rule's cases, with the
// texts it must leave alone, and the past-form choice as the curated configuration makes it.
#include <gtest/gtest.h>

#include "linting/lint_group.h"
#include "rules/curated.h"
#include "rules/word_choice/preferred_forms.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Builds one table per rule: the rule, the message, kind and priority its lints share, and its
// cases. ⟦ ⟧ marks the text a lint must cover, and an empty list means the text must stay
// unflagged. A case can override the shared values; kOxymorons does so each time, because its
// message quotes the matched words in their own case. Replacements follow the case of the flagged
// text, so "Out of date" becomes "Out-of-date" and "SNEAKED" becomes "SNUCK".
std::span<const RuleTable> preferred_forms_tables() {
    // The returned span points into this vector, so it must be static; an automatic one would be
    // destroyed on return and leave the span dangling. In kRedundantFirsts the marked text
    // includes one neighbouring space: removing "first " leaves "It was discovered here." and
    // removing " for the first time" leaves "It was released.", with no doubled or stray space.
    static const std::vector<RuleTable> tables = {
        {kOutOfDate,
         {"Did you mean the compound adjective?", LintKind::Miscellaneous, 31},
         {
             {"It is an ⟦out of-date⟧ map.", {lint(replace("out-of-date"))}},
             {"⟦Out of date⟧ software is risky.", {lint(replace("Out-of-date"))}},
             {"Some ⟦out-of date⟧ docs.", {lint(replace("out-of-date"))}},
             // A predicate, not a compound before a noun.
             {"The manual is out of date.", {}},
             {"The manual is out of date now.", {}},
             {"It is an out-of-date map.", {}},
         }},
        {kOxymorons,
         {"", LintKind::Miscellaneous, 31},
         {
             {"It was an ⟦exact estimate⟧.", {lint().message("'exact estimate' is an oxymoron.")}},
             {"⟦Standard option⟧ here.", {lint().message("'Standard option' is an oxymoron.")}},
             {"He ⟦explicitly alludes to⟧ it.", {lint().message("'explicitly alludes to' is an oxymoron.")}},
             {"It was a rough estimate.", {}},
         }},
        {kPreferPleaded,
         {"Use `pleaded` instead of `pled`.", LintKind::Usage, 127},
         {
             {"He ⟦pled⟧ guilty.", {lint(replace("pleaded"))}},
             {"⟦Pled⟧ guilty.", {lint(replace("Pleaded"))}},
             {"He pleaded guilty.", {}},
         }},
        {kPreferPled,
         {"Use `pled` instead of `pleaded`.", LintKind::Usage, 127},
         {
             {"He ⟦pleaded⟧ guilty.", {lint(replace("pled"))}},
             {"He pled guilty.", {}},
         }},
        {kPreferSneaked,
         {"Use `sneaked` instead of `snuck`.", LintKind::Usage, 127},
         {
             {"She ⟦snuck⟧ in.", {lint(replace("sneaked"))}},
             {"She sneaked in.", {}},
         }},
        {kPreferSnuck,
         {"Use `snuck` instead of `sneaked`.", LintKind::Usage, 127},
         {
             {"She ⟦SNEAKED⟧ in.", {lint(replace("SNUCK"))}},
             {"She snuck in.", {}},
         }},
        {kRedundantFirsts,
         {"This is probably redundant as this verb already implies the first time.", LintKind::Redundancy, 127},
         {
             {"It was ⟦first ⟧discovered here.", {lint(remove())}},
             {"It was released⟦ for the first time⟧.",
              {lint(remove()).message("Did this occur multiple times? If not, this wording may be redundant.")}},
             {"He invented telephones⟦ for the first time⟧.", {lint(remove())}},
             {"He invented the telephone for the first time.", {}},
             {"He first arrived in May.", {}},
             {"This is the first released version of the library.", {}},
         }},
        {kRightClick,
         {"Hyphenate this mouse command.", LintKind::Punctuation, 40},
         {
             {"⟦Right click⟧ the icon.", {lint(replace("Right-click"))}},
             {"Try ⟦middle clicking⟧ it.", {lint(replace("middle-clicking"))}},
             {"⟦Left clicked⟧ it.", {lint(replace("Left-clicked"))}},
             {"Right-click the icon.", {}},
         }},
        {kRollerSkated,
         {"Hyphenate this verb as `roller-skated`.", LintKind::Punctuation, 40},
         {
             {"I ⟦roller skated⟧ home.", {lint(replace("roller-skated"))}},
             {"(⟦roller skated⟧)", {lint(replace("roller-skated"))}},
             {"⟦Roller skated⟧ home.", {lint(replace("Roller-skated"))}},
             {"Then, ⟦roller skated⟧ home.", {lint(replace("roller-skated"))}},
             {"The roller skated across.", {}},
         }},
    };
    return tables;
}

namespace {

// Opposite rules can share this list because each table is checked against its own rule. "He pled
// guilty." must be flagged under kPreferPleaded and left alone under kPreferPled, which would
// clash if both ran together.
TEST(PreferredForms, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : preferred_forms_tables()) expect_table(table);
}

// Runs the whole group over the text and returns the names of the "Prefer" rules that found
// something. The group is taken by reference, so configuration changes made between calls show in
// the next result. Names keep the order in which organized_lints yields them, and the expectations
// below compare that order too.
std::vector<std::string> rules_flagging(linting::LintGroup& group, std::string_view text) {
    std::vector<std::string> names;
    for (const auto& [name, lints] : group.organized_lints(Lexicon::real().parse(text))) {
        // A name counts only if its list holds a lint. The prefix keeps other curated rules out of
        // the result, so one that also flags the sentence does not upset the exact comparison.
        if (!lints.empty() && name.starts_with("Prefer")) names.push_back(name);
    }
    return names;
}

// One rule of each pair runs: the default flags "pled" and "snuck"; the other choice flags
// "pleaded" and "sneaked" and leaves the first forms alone.
TEST(PreferredForms, ThePastFormChoiceDecidesWhichFormIsFlagged) {
    // One group serves the whole test and keeps its settings, so the two default expectations have
    // to run before the switches are changed.
    auto group = linting::new_curated(spell::FstDictionary::DICT());
    using Names = std::vector<std::string>;
    EXPECT_EQ(rules_flagging(group, "He pled guilty and snuck out."), (Names{"PreferPleaded", "PreferSneaked"}));
    EXPECT_EQ(rules_flagging(group, "He pleaded guilty and sneaked out."), Names{});

    // Both sides of each pair must be switched. Enabling PreferPled while PreferPleaded stays on
    // would flag "pled" and "pleaded" alike.
    group.config.set_rule_enabled("PreferPleaded", false);
    group.config.set_rule_enabled("PreferPled", true);
    group.config.set_rule_enabled("PreferSneaked", false);
    group.config.set_rule_enabled("PreferSnuck", true);
    // The same two sentences as above, with the results exchanged: the one that gave two names now
    // gives none.
    EXPECT_EQ(rules_flagging(group, "He pled guilty and snuck out."), Names{});
    EXPECT_EQ(rules_flagging(group, "He pleaded guilty and sneaked out."), (Names{"PreferPled", "PreferSnuck"}));
}

}  // namespace
}  // namespace lexoran_core::testing
