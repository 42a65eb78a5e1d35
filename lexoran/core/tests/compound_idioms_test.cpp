// Spacing and hyphenation of compound idioms: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/compound_idioms.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

namespace {

// "walk" is both a noun and a verb; "chores" a plural noun; "life" a noun only.
const Lexicon& everyday_words() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"everyday", adjective()},
        {"walk", noun().or_(verb())},
        {"the", determiner()},
        {"a", determiner()},
        {"this", determiner().or_(pronoun())},
        {"with", DictWordMetadata{.preposition = true}},
        {"life", noun({.is_singular = true})},
        {"chores", noun({.is_plural = true})},
        {"go", verb()},
        {"walking", verb({.verb_form = VerbFormFlags::PROGRESSIVE})},
    });
    return lexicon;
}

}  // namespace

// Returns a view that owns nothing, so the vector behind it has to be static. Each table holds a
// rule, its default expectations, its cases and, if needed, a lexicon of its own.
std::span<const RuleTable> compound_idioms_tables() {
    // kEveryday corrects both ways, so its cases carry their own messages. For kChickenAndEgg the
    // joiner in the text picks the replacement: "chicken-or-egg" and "chicken-egg" become
    // "chicken-and-egg", a slash or a bare space becomes " & ", and a spaced "or" becomes "and".
    // The plural "chickens and eggs" is made singular. The idiom needs a following word such as
    // "problem" or "dilemma", so "chicken or egg salad" is left alone.
    static const std::vector<RuleTable> tables = {
        {kEveryday,
         {"", LintKind::WordChoice, 31},
         {
             {"I go there ⟦everyday⟧.",
              {lint(replace("every day")).message("You probably mean the adverb `every day` here.")}},
             {"⟦Everyday⟧, we walk.",
              {lint(replace("Every day")).message("You probably mean the adverb `every day` here.")}},
             {"I go ⟦everyday⟧ with him.",
              {lint(replace("every day")).message("You probably mean the adverb `every day` here.")}},
             {"I ⟦everyday⟧ walk the dog.",
              {lint(replace("every day")).message("You probably mean the adverb `every day` here.")}},
             {"We did the ⟦every day⟧ chores.",
              {lint(replace("everyday")).message("You probably mean the adjective `everyday` here.")}},
             {"Those are ⟦every day⟧ chores.",
              {lint(replace("everyday")).message("You probably mean the adjective `everyday` here.")}},
             {"It is everyday life.", {}},
             {"I go walking everyday walking.", {}},
             {"I do this every day.", {}},
             {"I walk every day.", {}},
         },
         &everyday_words()},
        {kChickenAndEgg,
         {"If you're referring to “which came first”, use the standard idiom.", LintKind::Usage, 127},
         {
             {"It is a ⟦chicken or egg⟧ problem.", {lint(replace("chicken and egg"))}},
             {"It is a ⟦chicken-or-egg⟧ problem.", {lint(replace("chicken-and-egg"))}},
             {"It is the ⟦chicken/egg⟧ dilemma.", {lint(replace("chicken & egg"))}},
             {"It is a ⟦chicken egg⟧ problem.", {lint(replace("chicken & egg"))}},
             {"It is a ⟦chicken-egg⟧ question.", {lint(replace("chicken-and-egg"))}},
             {"It is a ⟦chicken or the egg⟧ situation.", {lint(replace("chicken and egg"))}},
             {"It is a ⟦chickens and eggs⟧ problem.", {lint(replace("chicken and egg"))}},
             {"⟦Chicken or egg⟧ problem.", {lint(replace("Chicken and egg"))}},
             {"It is a chicken and egg problem.", {}},
             {"It is a chicken-and-egg problem.", {}},
             {"It is a chicken & egg problem.", {}},
             {"We ate chicken or egg salad.", {}},
         }},
    };
    return tables;
}

namespace {

// A case with an empty list expects no lint at all, so the clean texts guard against false alarms
// as strictly as the marked ones guard against misses.
TEST(CompoundIdioms, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : compound_idioms_tables()) expect_table(table);
}

// No lexicon is named in this table, so the table's default applies in place of everyday_words().
// "everyday common words" adds a case where another adjective stands between "everyday" and its
// noun.
TEST(CompoundIdioms, RealLexicon) {
    const std::vector<RuleTable> tables = {
        {kEveryday,
         {"", LintKind::WordChoice, 31},
         {
             {"I go there ⟦everyday⟧.",
              {lint(replace("every day")).message("You probably mean the adverb `every day` here.")}},
             {"I run every day.", {}},
             {"It is an everyday task.", {}},
             {"These are everyday common words.", {}},
         }},
    };
    for (const RuleTable& table : tables) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
