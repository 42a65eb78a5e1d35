// "its" and "it's": where the possessive stands for the contraction (the clause and noun-phrase
// checks, the proper noun after a verb of opinion, their merge) and the contraction for the
// possessive (each row of the table, and the sentences they must leave alone).
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/its_rules.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::FixtureWord;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

constexpr const char* kContraction = "Use `it's` (short for `it has` or `it is`) here, not the possessive `its`.";
constexpr const char* kBeforeName = "Use `it's` (short for \"it is\") before a proper noun in this construction.";
constexpr const char* kPossessive =
    "Use the possessive pronoun `its` (without an apostrophe) to show ownership. The word `it's` (with an "
    "apostrophe) is a contraction of 'it is' or 'it has' and should not be used to indicate possession.";

using testing::verb_form;

// Each word with the metadata and tag its case turns on.
const Lexicon& its_rules_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"its", testing::determiner({.is_possessive = true}), UPOS::PRON},
        {"it's", testing::pronoun(), UPOS::PRON},
        {"a", testing::determiner(), UPOS::DET},
        {"shame", testing::noun(), UPOS::NOUN},
        {"own", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},  // tagged so that only the guard stops it
        {"intended", verb_form(VerbFormFlags::PAST), UPOS::VERB},
        {"use", testing::noun(), UPOS::NOUN},
        {"at", {}, UPOS::ADP},
        {"best", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"was", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"work", testing::noun().or_(verb_form(VerbFormFlags::LEMMA)), UPOS::VERB},
        {"pays", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::VERB},
        {"called", testing::noun().or_(verb_form(VerbFormFlags::PAST_PARTICIPLE)), UPOS::VERB},
        {"tree", testing::noun(), UPOS::NOUN},
        {"running", verb_form(VerbFormFlags::PROGRESSIVE), UPOS::VERB},
        {"costs", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"fast", testing::adverb(), UPOS::ADV},
        {"broken", verb_form(VerbFormFlags::PAST_PARTICIPLE), UPOS::VERB},
        {"window", testing::noun(), UPOS::NOUN},
        {"is", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"been", testing::verb({.is_auxiliary = true, .verb_form = VerbFormFlags::PAST_PARTICIPLE}), UPOS::AUX},
        {"long", testing::adjective(), UPOS::ADJ},
        {"hard", testing::adjective(), UPOS::ADJ},
        {"to", {}, UPOS::PART},
        {"say", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"red", testing::adjective(), UPOS::ADJ},
        {"think", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"Go", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"Paris", testing::noun({.is_proper = true}), UPOS::PROPN},
        {"office", testing::noun(), UPOS::NOUN},
        {"dog", testing::noun(), UPOS::NOUN},
        {"wagged", verb_form(VerbFormFlags::PAST), UPOS::VERB},
        {"tail", testing::noun(), UPOS::NOUN},
        {"color", testing::noun(), UPOS::NOUN},
        {"Monday", testing::noun({.is_proper = true}), UPOS::PROPN},
        {"today", testing::noun(), UPOS::NOUN},
        {"big", testing::adjective(), UPOS::ADJ},
        {"nose", testing::noun(), UPOS::NOUN},
        {"and", {}, UPOS::CCONJ},
        {"but", {}, UPOS::CCONJ},
        {"various", testing::adjective(), UPOS::ADJ},
        {"parts", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"the", testing::determiner(), UPOS::DET},
        {"time", testing::noun(), UPOS::NOUN},
        {"John", testing::noun({.is_proper = true}), UPOS::PROPN},
        {"Smith", testing::noun({.is_proper = true}), UPOS::PROPN},
        {"bright", testing::adjective(), UPOS::ADJ},
    });
    return lexicon;
}

TEST(ItsContraction, PossessiveBeforeAVerbOrAClause) {
    auto rule = linting::its_rules::its_contraction();
    const RuleCase cases[] = {
        {"⟦Its⟧ a shame.", {lint(replace("It's"), replace("It has"))}},
        {"I know ⟦ITS⟧ a shame.", {lint(replace("IT'S"), replace("IT HAS"))}},
        // "its own" and "its intended" are possessives whatever their tags.
        {"The dog has its own tail.", {}},
        {"The dog has its intended use.", {}},
        // After a preposition "its" owns the gerund.
        {"Despite its being late, we left.", {}},
        {"It was at its best.", {}},
        {"It was AT its best.", {}},
        // A verb that is also a noun heads a noun phrase: the possessive.
        {"Its work pays.", {}},
        // ... unless it names: "it's called".
        {"⟦Its⟧ called a tree.", {lint(replace("It's"), replace("It has"))}},
        // A progressive form is walked past: the word after it decides.
        {"Its running big costs.", {}},
        {"⟦Its⟧ running fast.", {lint(replace("It's"), replace("It has"))}},
        // A verb form before a noun describes it; at the chunk's end it is "it's broken".
        {"Its broken window.", {}},
        {"⟦Its⟧ broken.", {lint(replace("It's"), replace("It has"))}},
        {"⟦Its⟧ been long.", {lint(replace("It's"), replace("It has"))}},
        // An adjective of the fixed three before "to".
        {"⟦Its⟧ hard to say.", {lint(replace("It's"), replace("It has"))}},
        {"Its red tail.", {}},
        // Two whitespace tokens: the word after "its" is no longer where the checks look.
        {"Its \na shame.", {}},
    };
    testing::expect_lints(*rule, its_rules_lexicon(), cases, {kContraction, LintKind::Punctuation, 54});
}

TEST(ItsContraction, ProperNounAfterAVerbOfOpinion) {
    auto rule = linting::its_rules::its_contraction();
    const RuleCase cases[] = {
        {"I think ⟦its⟧ Paris.", {lint(replace("it's"))}},
        {"I think ⟦its⟧ Paris again.", {lint(replace("it's"))}},
        // A lower-case noun after the name: the possessive ("its Paris office").
        {"I think its Paris office.", {}},
        // Both sub-rules flag this "its"; the proper-noun lint (priority 31) is the one kept.
        {"I think ⟦its⟧ Go.", {lint(replace("it's"))}},
    };
    testing::expect_lints(*rule, its_rules_lexicon(), cases, {kBeforeName, LintKind::Punctuation, 31});
}

TEST(ItsPossessive, ContractionWhereThePossessiveIsMeant) {
    TableRule rule(linting::its_rules::kItsPossessive);
    const RuleCase cases[] = {
        // After a verb or preposition, before a noun; not after a verb that takes a clause.
        {"The dog wagged ⟦it's⟧ tail.", {lint(replace("its"))}},
        {"I think it's time to go.", {}},
        {"The dog wagged ⟦it’s⟧ tail.", {lint(replace("its"))}},
        {"The dog wagged ⟦IT'S⟧ red tail.", {lint(replace("ITS"))}},
        // First in the chunk before a noun and a word that opens no clause.
        {"⟦It's⟧ color is red.", {lint(replace("Its"))}},
        {"It's Monday.", {}},
        {"It's Monday today.", {}},
        {"It's John Smith.", {}},
        {"It's color", {}},
        // A strict noun and then a verb.
        {"⟦It's⟧ tail wagged.", {lint(replace("Its"))}},
        // An adjective followed by a word that opens no clause.
        {"⟦It's⟧ big red nose.", {lint(replace("Its"))}},
        {"It's big and red.", {}},
        {"It's bright red.", {}},
        // After a conjunction at the start.
        {"And ⟦it's⟧ color is red.", {lint(replace("its"))}},
        {"But it's Monday.", {}},
        // "it's various" anywhere.
        {"The dog wagged the tail, ⟦it's⟧ various parts.", {lint(replace("its"))}},
    };
    testing::expect_lints(rule, its_rules_lexicon(), cases, {kPossessive, LintKind::Agreement, 31});
}

TEST(ItsRules, OnTheRealLexicon) {
    auto contraction = linting::its_rules::its_contraction();
    const RuleCase contractions[] = {
        {"⟦Its⟧ a shame.", {lint(replace("It's"), replace("It has"))}},
        {"The company changed its name last year.", {}},
        {"The town opened its doors again.", {}},
    };
    testing::expect_lints(*contraction, Lexicon::real(), contractions, {kContraction, LintKind::Punctuation, 54});

    TableRule possessive(linting::its_rules::kItsPossessive);
    const RuleCase possessives[] = {
        {"The dog wagged ⟦it's⟧ tail.", {lint(replace("its"))}},
        {"It's Monday.", {}},
        {"It's raining again.", {}},
        {"I think it's fine.", {}},
        {"I think it's time to go, and I know it's Monday.", {}},
        {"It's John Smith.", {}},
        {"It's New York.", {}},
        {"It's bright red.", {}},
    };
    testing::expect_lints(possessive, Lexicon::real(), possessives, {kPossessive, LintKind::Agreement, 31});
}

TEST(ItsRules, BadInput) {
    auto contraction = linting::its_rules::its_contraction();
    TableRule possessive(linting::its_rules::kItsPossessive);
    const std::string long_word(5000, 'a');
    for (const std::string& text : {std::string(), std::string("its"), std::string("it's"), std::string("its \n"),
                                    std::string("Its 😀 a shame. 中文 it's 中"), "its " + long_word,
                                    "it's " + long_word + " tail"}) {
        SCOPED_TRACE(text);
        Document document = Lexicon::real().parse(text);
        for (linting::Linter* rule : {static_cast<linting::Linter*>(contraction.get()),
                                      static_cast<linting::Linter*>(&possessive)}) {
            for (const auto& found : rule->lint(document)) {
                EXPECT_LE(found.span.end, document.source().size());
                EXPECT_LT(found.span.start, found.span.end);
            }
        }
    }
}

}  // namespace
}  // namespace lexoran_core
