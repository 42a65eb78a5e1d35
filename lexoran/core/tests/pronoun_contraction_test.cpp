// "your" / "were" for "you're" / "we're" before a determiner and an adjective, "you're" before a
// plain noun, and the verb "were" that must be left alone.
#include <gtest/gtest.h>

#include "rule_harness.h"
#include "rules/grammar/pronoun_contraction.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Two entries guard against false matches. "own" is both determiner and adjective, so "your own
// new" has the same shape as "your the best" and still must not be flagged. "many" is a
// quantifier, which tells "your many friends" apart from "your" before "the".
const Lexicon& pronoun_contraction_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"the", testing::determiner(), UPOS::DET},
        {"many", testing::determiner({.is_quantifier = true}), UPOS::DET},
        {"best", testing::adjective(), UPOS::ADJ},
        {"new", testing::adjective(), UPOS::ADJ},
        {"rules", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"clear", testing::adjective(), UPOS::ADJ},
        {"friends", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"think", testing::verb(), UPOS::VERB},
        {"they", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"really", testing::adverb(), UPOS::ADV},
        {"car", testing::noun(), UPOS::NOUN},
        {"happy", testing::adjective(), UPOS::ADJ},
        {"what", testing::pronoun(), UPOS::PRON},
        {"own", testing::determiner().or_(testing::adjective()), UPOS::ADJ},
        {"tools", testing::noun({.is_plural = true}), UPOS::NOUN},
    });
    return lexicon;
}

// Message for the opposite direction, where "you're" should be "your". The shared expectations
// describe the contracting direction, so these cases must override the message and also the
// priority, 63 instead of 31; the kind stays WordChoice.
constexpr const char* kAvoid = "It appears you intended to use the possessive version of this word";

// One rule works in both directions. For "your" and "were" it offers the contraction first and the
// two full words second. For "you're" before a plain noun it offers "your", whether the apostrophe
// is straight or curly. "Were the man." is flagged but "Were the new rules clear?" is not, as the
// latter is a question with "were" as its verb.
TEST(PronounContraction, ShouldContractAndAvoidContraction) {
    auto rule = linting::pronoun_contraction::pronoun_contraction();
    const RuleCase cases[] = {
        {"⟦Your⟧ the best.", {lint(replace("You're"), replace("You are"))}},
        {"I think ⟦your⟧ the best.", {lint(replace("you're"), replace("you are"))}},
        {"⟦Were⟧ the man.", {lint(replace("We're"), replace("We are"))}},
        {"I think ⟦were⟧ the best.", {lint(replace("we're"), replace("we are"))}},
        {"what were the best", {}},
        {"your many friends", {}},
        // "were" as the verb: after a noun, pronoun or adverb, and in a question.
        {"They were the best.", {}},
        {"The rules were the best.", {}},
        {"They really were the best.", {}},
        {"Were the new rules clear?", {}},
        {"Telnet and RSH were the new tools.", {}},
        {"replaced with your own new information", {}},
        {"⟦you're⟧ car", {lint(replace("your")).message(kAvoid).priority(63)}},
        {"⟦you’re⟧ car", {lint(replace("your")).message(kAvoid).priority(63)}},
        {"you're happy", {}},
    };
    testing::expect_lints(*rule, pronoun_contraction_lexicon(), cases,
                          {"Use the contraction or separate the words instead.", LintKind::WordChoice, 31});
}

// Real words have more readings than the fixture gives them: "house", "book" and "code" are verbs
// too, and must still count as nouns owned by "your". The opposite risk is a predicate that looks
// like a noun, as in "you're toast". A sentence with two marked spans expects two lints, listed in
// text order.
TEST(PronounContraction, OnTheRealLexicon) {
    auto rule = linting::pronoun_contraction::pronoun_contraction();
    const RuleCase cases[] = {
        {"I think ⟦your⟧ the best.", {lint(replace("you're"), replace("you are"))}},
        {"They were the best.", {}},
        {"Were the new rules clear?", {}},
        {"The results were the same as last year.", {}},
        // A noun that is a verb too is still the noun "your" owns; an adjective, an adverb, a
        // preposition, a participle or a plural after "you're" is its predicate.
        {"I like ⟦you're⟧ house.", {lint(replace("your")).message(kAvoid).priority(63)}},
        {"⟦You're⟧ book is on the table.", {lint(replace("Your")).message(kAvoid).priority(63)}},
        {"Is that ⟦you're⟧ dog?", {lint(replace("your")).message(kAvoid).priority(63)}},
        {"We fixed ⟦you're⟧ code and ⟦you're⟧ test.",
         {lint(replace("your")).message(kAvoid).priority(63), lint(replace("your")).message(kAvoid).priority(63)}},
        {"You're welcome.", {}},
        {"You're right about that.", {}},
        {"You're home early.", {}},
        {"You're done.", {}},
        {"You're going too fast.", {}},
        {"You're in luck.", {}},
        {"You're set for tomorrow.", {}},
        {"You're free to leave.", {}},
        {"You're partners now.", {}},
        {"If they find out, you're toast.", {}},
    };
    testing::expect_lints(*rule, Lexicon::real(), cases,
                          {"Use the contraction or separate the words instead.", LintKind::WordChoice, 31});
}

}  // namespace
}  // namespace lexoran_core
