// Missing words, joined words and word forms: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/missing_words.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

std::span<const RuleTable> missing_words_tables() {
    // The vector is static because the returned span only points into it. The friend-of-me table
    // has an empty default message, as its wording names the pronoun found and each lint sets its
    // own. Replacements follow the case of the match, as "BECOMING" gives "GOING", but the text
    // inserted after "FOR" stays " the". Cases with an empty list are near misses that hold a
    // rule's limits: "become missing" is flagged, "became missing persons" is not, because there
    // "missing" describes a noun.
    static const std::vector<RuleTable> tables = {
        {kForTheNthTime,
         {"The standard form of this construction requires the word 'the' to precede the ordinal.", LintKind::Usage,
          127},
         {
             {"I told him ⟦for⟧ third time.", {lint(insert_after(" the"))}},
             {"I told him ⟦FOR⟧ umpteenth time and he left.", {lint(insert_after(" the"))}},
             {"I told him for the umpteenth time and he left.", {}},
             {"I told him for third time today.", {}},
         }},
        {kFriendOfMe,
         {"", LintKind::Grammar, 31},
         {
             {"He is a friend of ⟦me⟧.", {lint(replace("mine")).message("Use `mine` instead of `me`.")}},
             {"They are friends of ⟦them⟧.", {lint(replace("theirs")).message("Use `theirs` instead of `them`.")}},
             {"An enemy of ⟦us⟧.", {lint(replace("ours")).message("Use `ours` instead of `us`.")}},
             {"A friend of it.", {}},
             {"A friend of her.", {}},
             {"A friend of Me.", {}},
             {"A friend of mine.", {}},
         }},
        {kGoMissing,
         {"The idiomatic expression is `go missing`.", LintKind::Usage, 127},
         {
             {"He ⟦became⟧ missing.", {lint(replace("went"))}},
             {"They may ⟦become⟧ missing.", {lint(replace("go"), replace("gone"))}},
             {"⟦BECOMING⟧ MISSING.", {lint(replace("GOING"))}},
             {"They became missing persons.", {}},
             {"She became missing child number one.", {}},
         }},
        {kHandful,
         {"Write this quantity as the single word `handful`.", LintKind::BoundaryError, 31},
         {
             {"A ⟦hand full⟧ of coins.", {lint(replace("handful"))}},
             {"⟦Hand-full⟧ of coins.", {lint(replace("Handful"))}},
             {"A ⟦hand  full⟧ of coins.", {lint(replace("handful"))}},
             {"A handful of coins.", {}},
             {"My hand is full of coins.", {}},
         }},
        {kHaveAHardTime,
         {"This idiom requires the indefinite article `a`.", LintKind::Usage, 127},
         {
             {"I had⟦ ⟧hard time.", {lint(insert_after("a "))}},
             {"I had⟦ ⟧extremely hard time.", {lint(insert_after("an "))}},
             {"She has⟦ ⟧real hard time.", {lint(insert_after("a "))}},
             {"I had a hard time.", {}},
         }},
        {kHereby,
         {"Did you mean the closed compound `hereby`?", LintKind::WordChoice, 127},
         {
             {"I ⟦here by⟧ declare it open.", {lint(replace("hereby"))}},
             {"I ⟦HERE BY⟧ DECLARE IT OPEN.", {lint(replace("HEREBY"))}},
             {"Sit here by the door.", {}},
             {"I hereby declare it open.", {}},
         }},
        {kHowDoesCompared,
         {"Use the base form of the verb `compare`.", LintKind::Grammar, 127},
         {
             {"How does it ⟦compared⟧ to the old one?", {lint(replace("compare"))}},
             {"How did they ⟦compares⟧ to us?", {lint(replace("compare"))}},
             {"How do it compared?", {}},
             {"How does it compare to the old one?", {}},
         }},
        {kInFavourOfDoing,
         {"The word `of` is missing.", LintKind::Usage, 127},
         {
             {"We are in ⟦favour⟧ voting now.", {lint(insert_after(" of"))}},
             {"We are in ⟦favor⟧ leaving now.", {lint(insert_after(" of"))}},
             {"We are in favor of voting now.", {}},
         }},
    };
    return tables;
}

namespace {

// Walks the whole family, so a table added above is tested without another line here. The list in
// misc_tables() does not include this family, so the check there that fixes satisfy the curated
// group does not run on these cases through it.
TEST(MissingWords, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : missing_words_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
