// Possessives: a plural noun meant as a possessive (off unless switched on), "you" before a noun,
// "someone elses", and "the" beside a possessive determiner.
#include <gtest/gtest.h>

#include "linting/lint_group.h"
#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/curated.h"
#include "rules/grammar/possessives.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Runs each possessive rule alone over sentences parsed with a small fixed lexicon, in which a
// word has just the metadata and part-of-speech tag given here, so a case doesn't depend on the
// real dictionary or tagger. Brackets mark the text to be flagged, and the last argument of
// expect_lints gives the message, kind and priority its lints share. One test differs: it uses the
// real dictionary and the full curated group to check the default setting of PossessiveNoun. The
// lexicon is built once and shared as a constant.
const Lexicon& possessives_lexicon() {
    // Some entries are there to make the silent cases tell something. "flag's" and "few's" exist,
    // so "flags bone" and "a few bones" are not left alone merely for lack of a possessive form,
    // whereas "toys" has none on purpose. "few" and "her" combine two readings with or_.
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"found", testing::verb(), UPOS::VERB},
        {"give", testing::verb(), UPOS::VERB},
        {"the", testing::determiner(), UPOS::DET},
        {"these", testing::determiner({.is_demonstrative = true}), UPOS::DET},
        {"dogs", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"dog's", testing::noun({.is_possessive = true}), UPOS::NOUN},
        {"mice", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"mice's", testing::noun({.is_possessive = true}), UPOS::NOUN},
        {"flags", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"flag's", testing::noun({.is_possessive = true}), UPOS::NOUN},
        {"bone", testing::noun(), UPOS::NOUN},
        {"a", testing::determiner(), UPOS::DET},
        {"few", testing::noun({.is_plural = true}).or_(testing::determiner({.is_quantifier = true})), UPOS::ADJ},
        {"few's", testing::noun({.is_possessive = true}), UPOS::NOUN},
        {"bones", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"toys", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"today", testing::noun(), UPOS::ADV},
        {"form", testing::noun(), UPOS::NOUN},
        {"you", testing::pronoun({.is_subject = true, .is_object = true}), UPOS::PRON},
        {"car", testing::noun(), UPOS::NOUN},
        {"money", testing::noun(), UPOS::NOUN},
        {"guys", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"her", testing::pronoun({.is_object = true}).or_(testing::determiner({.is_possessive = true})), UPOS::PRON},
        {"book", testing::noun(), UPOS::NOUN},
        {"who", testing::pronoun(), UPOS::PRON},
    });
    return lexicon;
}

TEST(PossessiveNoun, APluralNounBeforeANoun) {
    // The rule needs the dictionary to check the form it would suggest: "dogs" leads to "dog's",
    // which is listed, but "toys" would need "toy's", which is not, so nothing is reported. It
    // must be the same dictionary the texts are parsed with.
    TableRule rule(linting::possessives::kPossessiveNoun, {.dictionary = possessives_lexicon().dictionary()});
    const RuleCase cases[] = {
        {"I found the ⟦dogs⟧ bone.", {lint(replace("dog's"))}},
        // Without a final "s" the noun keeps its letters.
        {"I found the ⟦mice⟧ bone.", {lint(replace("mice's"))}},
        {"I found these dogs toys.", {}},
        {"I found the flags bone.", {}},
        {"I found the dogs form.", {}},
        // The last of the two optional tokens is an adverb.
        {"I found the dogs bone today.", {}},
        {"I found a few bones.", {}},
        // No possessive form in the dictionary.
        {"I found the toys bone.", {}},
    };
    testing::expect_lints(rule, possessives_lexicon(), cases,
                          {"Use an apostrophe and `s` to form a noun’s possessive.", LintKind::Miscellaneous, 10});
}

TEST(PossessiveNoun, OffUnlessSwitchedOn) {
    auto group = linting::new_curated(spell::FstDictionary::DICT());
    EXPECT_FALSE(group.config.is_rule_enabled("PossessiveNoun"));
    // All rules go off first, so that the empty result, and later the single finding, can't be
    // mixed up with the work of other rules in the group.
    group.set_all_rules_to(false);
    const Document document = Lexicon::real().parse("I found the dogs bone.");
    EXPECT_TRUE(group.lint(document).empty());
    // Switching one rule on in the existing group is enough; the same document is linted again
    // without building or parsing anything anew.
    group.config.set_rule_enabled("PossessiveNoun", true);
    auto found = group.lint(document);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(document.get_span_content_str(found[0].span), "dogs");
    EXPECT_EQ(found[0].suggestions, std::vector{testing::replace("dog's")});
}

TEST(PossessiveYour, YouBeforeAPlainNoun) {
    TableRule rule(linting::possessives::kPossessiveYour);
    // Three replacements are offered because "you car" could stand for "your car" or for "you're"
    // with a lost article, and both articles are listed for the writer to choose. They follow the
    // capital of "You". A verb before "you", a plural noun after it, or a following word that is
    // no noun leaves the text alone.
    const RuleCase cases[] = {
        {"⟦you⟧ car", {lint(replace("your"), replace("you're a"), replace("you're an"))}},
        {"⟦You⟧ car", {lint(replace("Your"), replace("You're a"), replace("You're an"))}},
        {"give you money", {}},
        {"you guys", {}},
        {"those of you who agree", {}},
    };
    testing::expect_lints(rule, possessives_lexicon(), cases,
                          {"The possessive version of this word is more common in this context.",
                           LintKind::WordChoice, 127});
}

TEST(ElsePossessive, TheMissingApostrophe) {
    TableRule rule(linting::possessives::kElsePossessive);
    // Only the word "elses" is covered, while the words before it serve as context. The
    // replacement is fixed text: even "ELSES" gets a lower-case "else's", unlike the suggestions
    // for "You" above.
    const RuleCase cases[] = {
        {"someone ⟦elses⟧ bag", {lint(replace("else's"))}},
        {"no one ⟦elses⟧ bag", {lint(replace("else's"))}},
        {"SOMEONE ⟦ELSES⟧ BAG", {lint(replace("else's"))}},
        {"someone else's bag", {}},
    };
    testing::expect_lints(rule, possessives_lexicon(), cases,
                          {"Add the missing possessive apostrophe: use `else’s`.", LintKind::Miscellaneous, 60});
}

TEST(TheMy, ArticleBesideAPossessive) {
    TableRule rule(linting::possessives::kTheMy);
    // Both orders are caught, and the possessive is suggested first in either: "the my" and "my
    // the" both give "my", then "the". A capital on the first word passes to both suggestions, but
    // one on the second, as in "the My car", stops the match. "her" may be an object, and "your"
    // and "its" before "the" are left alone too, while "our the" is flagged.
    const RuleCase cases[] = {
        {"⟦the my⟧ car", {lint(replace("my"), replace("the"))}},
        {"⟦The my⟧ car", {lint(replace("My"), replace("The"))}},
        {"⟦my the⟧ car", {lint(replace("my"), replace("the"))}},
        {"give her the book", {}},
        {"Your the best.", {}},
        {"its the best", {}},
        {"⟦our the⟧ car", {lint(replace("our"), replace("the"))}},
        {"the My car", {}},
    };
    testing::expect_lints(rule, possessives_lexicon(), cases,
                          {"Use either the definite article 'the' or the possessive. Using both together is "
                           "ungrammatical in English.",
                           LintKind::Repetition, 127});
}

}  // namespace
}  // namespace lexoran_core
