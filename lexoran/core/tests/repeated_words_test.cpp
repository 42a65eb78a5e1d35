// Repeated words and throwing rubbish: the pairs that are mistakes, laughter, homographs and
// grammatical doubles, and the particles that make throwing rubbish correct.
#include <gtest/gtest.h>

#include "rule_harness.h"
#include "rules/style/repeated_words.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::repeated_words::RepeatedWords;
using linting::repeated_words::ThrowRubbish;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Starts from a plain noun and sets verb data on top, so the entry holds both readings at once.
// The default argument leaves the verb form unstated; "burning" passes PROGRESSIVE instead.
DictWordMetadata noun_and_verb(VerbData verb = {}) {
    DictWordMetadata m = testing::noun();
    m.verb = verb;
    return m;
}

// Built on the first call and then shared by both tests below, so changing one entry can change
// the outcome of cases in either.
const Lexicon& repeated_words_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"the", testing::determiner()},
        {"can", noun_and_verb()},
        {"this", [] {
             // Adding a pronoun reading to the determiner gives "this" two word classes, as "can"
             // has with noun and verb.
             DictWordMetadata m = testing::determiner();
             m.pronoun = PronounData{};
             return m;
         }()},
        {"had", testing::verb()},
        {"very", testing::adverb()},
        {"throw", testing::verb()},
        {"threw", testing::verb()},
        {"trash", noun_and_verb()},
        {"garbage", testing::noun()},
        {"bags", testing::noun({.is_plural = true})},
        {"floor", testing::noun()},
        {"burning", noun_and_verb({.verb_form = VerbFormFlags::PROGRESSIVE})},
    });
    return lexicon;
}

TEST(RepeatedWords, PairsOfTheSameWord) {
    // The constructor's list lets a word through despite its two classes: "this this" is expected
    // to be reported, while "can can", which is not listed, gives nothing.
    RepeatedWords rule({"this"});
    const RuleCase cases[] = {
        {"I saw ⟦the the⟧ cat.", {lint(replace("the"))}},
        {"⟦The the⟧ cat.", {lint(replace("The"))}},
        {"⟦the  the⟧ cat", {lint(replace("the"))}},
        {"It is ⟦this this⟧.", {lint(replace("this"))}},
        {"It is ⟦very very⟧ good.", {lint(replace("very"))}},
        {"ha ha", {}},
        {"set user USER in the context", {}},
        {"the squidGuard.cgi CGI program", {}},
        {"haha HAHA", {}},
        {"a can can", {}},
        {"the the-", {}},
        {"-the the", {}},
        {"the (the", {}},
        {"the, the", {}},
        {"They had had enough.", {}},
        {"He said that that was wrong.", {}},
        {"", {}},
        {"😀 😀", {}},
    };
    testing::expect_lints(rule, repeated_words_lexicon(), cases,
                          {"Did you mean to repeat this word?", LintKind::Repetition, 128});

    // Every word is the second of one pair and the first of the next.
    const auto lints = testing::lints_of(rule, repeated_words_lexicon(), "the the the");
    ASSERT_EQ(lints.size(), 2u);
    // Spans count characters, and the two overlap on the middle word: it sits at 4 to 7, so the
    // pairs cover 0 to 7 and 4 to 11.
    EXPECT_EQ(lints[0].span, Span(0, 7));
    EXPECT_EQ(lints[1].span, Span(4, 11));
}

TEST(ThrowRubbish, AwayOrOutOnEitherSide) {
    ThrowRubbish rule;
    // The order of the four suggestions matters: "away" after the verb, "away" at the end, then
    // the same two places for "out". The span runs from the verb to the noun, with or without a
    // determiner between. Nothing is reported when a particle is already there, when another noun
    // follows ("trash bags"), when a place follows ("on the floor") or when no object comes after
    // the verb.
    const RuleCase cases[] = {
        {"I ⟦threw the garbage⟧.",
         {lint(replace("threw away the garbage"), replace("threw the garbage away"), replace("threw out the garbage"),
               replace("threw the garbage out"))}},
        {"⟦throw garbage⟧",
         {lint(replace("throw away garbage"), replace("throw garbage away"), replace("throw out garbage"),
               replace("throw garbage out"))}},
        // "burning" is a verb in -ing, so "trash" is what is thrown.
        {"⟦throw the trash⟧ burning",
         {lint(replace("throw away the trash"), replace("throw the trash away"), replace("throw out the trash"),
               replace("throw the trash out"))}},
        {"throw the trash away", {}},
        {"throw away the trash", {}},
        {"throw the trash bags", {}},
        {"throw trash on the floor", {}},
        {"Do not throw", {}},
    };
    testing::expect_lints(rule, repeated_words_lexicon(), cases,
                          {"To dispose of rubbish we don't just throw it, we throw it away", LintKind::Miscellaneous,
                           63});
}

}  // namespace
}  // namespace lexoran_core
