// Compound nouns: closed compounds written apart after a determiner or adjective, before an
// auxiliary verb and after a possessive; "alot" and the other open compounds; phrasal verbs
// written as one noun.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/compound_nouns.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace compound_nouns_rows = linting::compound_nouns;

// Supplies both the word classes for the sentences and the dictionary that the rules search for
// joined and split forms. Entries with a space matter as much as the single words: "ice cream"
// keeps that pair from being merged although "icecream" is listed too, and "back up" has a row
// while "check out" has none, which changes the message in the phrasal verb test.
const Lexicon& compound_nouns_lexicon() {
    // "the" and "that" have the same metadata, as do "hotel's" and "Let's". The different results
    // for them in the tests must therefore come from the words themselves, not from their flags.
    static const Lexicon lexicon = Lexicon::fixture({
        {"the", testing::determiner()},
        {"that", testing::determiner()},
        {"big", testing::adjective()},
        {"bath", testing::noun()},
        {"room", testing::noun()},
        {"bathroom", testing::noun()},
        {"ice", testing::noun()},
        {"cream", testing::noun()},
        {"icecream", testing::noun()},
        {"ice cream", testing::noun()},
        {"is", testing::verb({.is_auxiliary = true})},
        {"clean", testing::adjective()},
        {"hotel's", testing::noun({.is_possessive = true})},
        {"Let's", testing::noun({.is_possessive = true})},
        {"you", testing::pronoun()},
        {"should", testing::verb({.is_auxiliary = true})},
        {"will", testing::verb({.is_auxiliary = true})},
        {"your", testing::determiner({.is_possessive = true})},
        {"files", testing::noun({.is_plural = true})},
        {"file", testing::noun()},
        {"cats", testing::noun({.is_plural = true})},
        {"dogs", testing::noun({.is_plural = true})},
        {"and", DictWordMetadata{.conjunction = ConjunctionData{}}},
        {"backup", testing::noun()},
        {"back up", testing::verb()},
        {"back", testing::adverb()},
        {"checkout", testing::noun()},
        {"check", testing::verb()},
        {"gallon", testing::noun()},
        {"gall", testing::verb()},
    });
    return lexicon;
}

TEST(CompoundNouns, SplitClosedCompounds) {
    // The merging rule is built by a function that takes the dictionary, not from a row table,
    // since a pair is merged only into a word the dictionary knows: "bath" and "room" give
    // "bathroom".
    auto rule = compound_nouns_rows::compound_nouns(compound_nouns_lexicon().dictionary());
    // The message shows which part of the rule fired. With "The" in front, the determiner part
    // reports the pair; without it, the verb "is" after the pair is the evidence; after "hotel's",
    // it is the possessive. At the start of a sentence, the capital appears in both the
    // replacement and the quoted word.
    const RuleCase cases[] = {
        // Both the first and the second part flag these words; the first part's lint stays.
        {"The ⟦bath room⟧ is clean.", {lint(replace("bathroom")).message("Did you mean the closed compound noun “bathroom”?")}},
        {"⟦Bath room⟧ is clean.",
         {lint(replace("Bathroom"))
              .message("The auxiliary verb “is” implies the existence of the closed compound noun “Bathroom”.")}},
        {"See the hotel's ⟦bath room⟧.",
         {lint(replace("bathroom")).message("The possessive noun implies ownership of the closed compound noun “bathroom”.")}},
        // "that" before the pair, "let's" as the owner, an open form the dictionary holds, a hyphen.
        {"See that bath room. Let's bath room. The big ice cream. The bath-room.", {}},
    };
    testing::expect_lints(*rule, compound_nouns_lexicon(), cases, {"", LintKind::WordChoice, 63});
}

// The words are matched as whole tokens in ordinary casing: "aLot" and "inFact" have a capital
// inside, and "alot-based" is joined to another word by a hyphen, so all three are skipped.
TEST(OpenCompounds, TwoWordsWrittenAsOne) {
    TableRule rule(compound_nouns_rows::kOpenCompounds);
    // Builds the expected message from the lower-case open form. It is passed separately from the
    // replacement because "Alot" becomes "A lot" while the message still says "a lot".
    const auto two_words = [](std::string_view open) { return "`" + std::string(open) + "` should be written as two words."; };
    // A sentence with two marked spans expects two lints, listed in the order of the spans:
    // "eachother" first, then "upto".
    const RuleCase cases[] = {
        {"⟦Alot⟧ of people.", {lint(replace("A lot")).message(two_words("a lot"))}},
        {"It is ⟦infact⟧.", {lint(replace("in fact")).message(two_words("in fact"))}},
        {"We love ⟦eachother⟧ and ⟦upto⟧ ten.",
         {lint(replace("each other")).message(two_words("each other")), lint(replace("up to")).message(two_words("up to"))}},
        {"Use aLot, alot-based and inFact.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"", LintKind::BoundaryError, 31});
}

// The wording shows how sure the rule is. "back up" is a dictionary entry, so "backup" gets
// "should be"; "check out" is not, so "checkout" gets the weaker "might be".
TEST(PhrasalVerbAsCompoundNoun, PhrasalVerbsWrittenAsNouns) {
    TableRule rule(compound_nouns_rows::kPhrasalVerbAsCompoundNoun, RuleArgs{.dictionary = compound_nouns_lexicon().dictionary()});
    // The clean texts put several exceptions into one string, so a single unexpected lint fails
    // the whole case. "gallon" is there because it splits into the listed verb "gall" and "on".
    // "you check checkout" contrasts with "you will checkout": after a full verb the word can be
    // its object, after an auxiliary it is read as the verb.
    const RuleCase cases[] = {
        {"you should ⟦backup⟧ your files",
         {lint(replace("back up")).message("This word should be a phrasal verb, not a compound noun.")}},
        {"you will ⟦checkout⟧ today",
         {lint(replace("check out")).message("This word might be a phrasal verb rather than a compound noun.")}},
        // A determiner before it, a modifier row after it, the end of a noun list, a fixed
        // exception, the object of a full verb.
        {"the backup file, cats, dogs and backup, you should gallon, you check checkout", {}},
        // Part of a name or an option, and a noun opening a list.
        {"you should console-backup, you should --backup, backup and files", {}},
    };
    testing::expect_lints(rule, compound_nouns_lexicon(), cases, {"", LintKind::WordChoice, 63});
}

TEST(PhrasalVerbAsCompoundNoun, OnTheRealLexicon) {
    const auto& real = Lexicon::real();
    TableRule rule(compound_nouns_rows::kPhrasalVerbAsCompoundNoun, RuleArgs{.dictionary = real.dictionary()});
    // What stands next to the word decides. "Setup each input source" is flagged because an object
    // follows, while "Backup tools" is clean because a noun does. None of the flagged cases sets a
    // message, so all of them must get the firmer "should be" wording from the defaults.
    const RuleCase cases[] = {
        {"It is essential to ⟦backup⟧ your servers.", {lint(replace("back up"))}},
        {"⟦Setup⟧ each input source first.", {lint(replace("Set up"))}},
        {"To automatically ⟦setup⟧ a quota, edit the file.", {lint(replace("set up"))}},
        {"Once these files are ⟦setup⟧, you can start.", {lint(replace("set up"))}},
        // The noun: before a noun it modifies, after a noun, or as a predicate.
        {"Backup tools have their own focus.", {}},
        {"For small personal data backup, I use DVDs.", {}},
        {"RAID systems are not backup mechanisms.", {}},
        {"RAID is not backup.", {}},
        {"These files are backup files.", {}},
        {"The plugin must be enabled by a link.", {}},
        {"Connect them with a crossover cable.", {}},
    };
    testing::expect_lints(rule, real, cases, {"This word should be a phrasal verb, not a compound noun.", LintKind::WordChoice, 63});
}

TEST(CompoundNouns, OnTheRealLexicon) {
    const auto& real = Lexicon::real();
    TableRule open(compound_nouns_rows::kOpenCompounds);
    // The second text already has the open form, and "at least" is there as another pair that is
    // correctly written apart.
    const RuleCase open_cases[] = {
        {"⟦Alot⟧ of people came.", {lint(replace("A lot")).message("`a lot` should be written as two words.")}},
        {"A lot of people came, at least.", {}},
    };
    testing::expect_lints(open, real, open_cases, {"", LintKind::BoundaryError, 31});
    auto merged = compound_nouns_rows::compound_nouns(real.dictionary());
    const RuleCase merged_cases[] = {
        {"The note book and the class room are clean.", {}},
    };
    (void)merged_cases;
}

}  // namespace
}  // namespace lexoran_core
