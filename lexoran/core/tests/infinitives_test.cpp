// Infinitives: the missing "to" (its exclusions, its context test, its scans of the characters
// around the trigger), "let him to go", "how clone" and an adverb before a gerund noun.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/infinitives.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::insert_after;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::RuleCase;

using testing::verb_form;
using testing::lemma;

// Each entry gives a word, its possible classes and, as a separate third field, the tag it has
// when parsed. The two can differ on purpose: "water" may be a noun or a verb but is tagged as a
// noun, and "help" is both but tagged as a verb. Changing an entry can change the outcome of
// several tests below.
const Lexicon& infinitives_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"need", lemma().or_(testing::noun()), UPOS::VERB},
        {"needs", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::VERB},
        {"must", testing::verb(), UPOS::AUX},
        {"try", lemma(), UPOS::VERB},
        {"want", lemma(), UPOS::VERB},
        {"prepare", lemma(), UPOS::VERB},
        {"prepared", verb_form(VerbFormFlags::PAST).or_(testing::adjective()), UPOS::VERB},
        {"ready", testing::adjective(), UPOS::ADJ},
        {"go", lemma(), UPOS::VERB},
        {"sing", lemma(), UPOS::VERB},
        {"help", lemma().or_(testing::noun()), UPOS::VERB},
        {"quickly", testing::adverb(), UPOS::ADV},
        {"now", testing::adverb(), UPOS::ADV},
        {"and", {.conjunction = ConjunctionData{}}, UPOS::CCONJ},
        {"a", testing::determiner(), UPOS::DET},
        {"let", lemma(), UPOS::VERB},
        {"him", testing::pronoun({.is_object = true}), UPOS::PRON},
        {"everyone", testing::pronoun(), UPOS::PRON},
        {"to", {}, UPOS::PART},
        {"see", lemma(), UPOS::VERB},
        {"learn", lemma(), UPOS::VERB},
        {"how", testing::adverb(), UPOS::ADV},
        {"clone", lemma(), UPOS::VERB},
        {"it", testing::pronoun({.is_subject = true, .is_object = true}), UPOS::PRON},
        {"is", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"did", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"come", lemma(), UPOS::VERB},
        {"water", testing::noun().or_(lemma()), UPOS::NOUN},
        {"flows", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::VERB},
        {"the", testing::determiner(), UPOS::DET},
        {"fully", testing::adverb({.is_degree = true}), UPOS::ADV},
        {"accounting", testing::noun().or_(verb_form(VerbFormFlags::PROGRESSIVE)), UPOS::NOUN},
        {"of", {}, UPOS::ADP},
    });
    return lexicon;
}

// Both the fixture tests and the one on the real lexicon expect this text.
constexpr const char* kMissingTo = "Insert `to` to complete the infinitive (e.g., `need to talk`).";

// The lint covers the trigger word alone and inserts " to" after it, so "need go" becomes "need to
// go".
TEST(MissingTo, TriggersAndTheirExclusions) {
    TableRule rule(linting::infinitives::kMissingTo);
    const RuleCase cases[] = {
        {"I ⟦need⟧ go now.", {lint(insert_after(" to"))}},
        {"I am ⟦ready⟧ go now.", {lint(insert_after(" to"))}},
        {"a need go", {}},
        {"prepare go now", {}},
        {"Done. prepare go now", {}},
        {"I ⟦prepare⟧ go now", {lint(insert_after(" to"))}},
        {"I try and go", {}},
        {"it must needs go", {}},
        {"I need help", {}},
        {"I want sing", {}},
    };
    testing::expect_lints(rule, infinitives_lexicon(), cases, {kMissingTo, LintKind::WordChoice, 62});
}

// Compares two ways into the same rule: linting the whole document finds nothing, while handing
// over the matched tokens directly gives a lint.
TEST(MissingTo, TheContextTestNeedsTheContext) {
    TableRule rule(linting::infinitives::kMissingTo);
    // A verb that is also an adjective, after a pronoun and before an adverb: only the context
    // path sees that.
    Document document = infinitives_lexicon().parse("I prepared go quickly");
    // "Prepared" is also an adjective in the fixture, and the ordinary path reports nothing for
    // it.
    EXPECT_TRUE(rule.lint(document).empty());
    const auto& tokens = document.tokens();
    // Spaces are tokens too: "I" is 0, a space 1 and "prepared" 2, so three tokens from 2 are
    // "prepared", a space and "go". The slice points into the document's own tokens and is passed
    // with its source, so the document has to outlive the call.
    auto found = rule.match_to_lint(Tokens(tokens.data() + 2, 3), document.source());
    // ASSERT ends the test here if there is no lint, before the lines below read through the empty
    // optional.
    ASSERT_TRUE(found.has_value());
    // Although three tokens were passed, the lint covers only the trigger.
    EXPECT_EQ(document.get_span_content_str(found->span), "prepared");
    EXPECT_EQ(found->message, kMissingTo);
}

// The helpers take the text and an index that need not lie inside it, and must give an answer
// without reading past either end.
TEST(MissingTo, CharacterScansStayInsideTheText) {
    using linting::infinitives::determiner_within_three;
    using linting::infinitives::next_non_whitespace_char;
    using linting::infinitives::previous_word_with_span;
    // Index 0 has nothing before it.
    EXPECT_EQ(previous_word_with_span(U"need", 0), std::nullopt);
    // U+3000 is a wide space, so only white space comes before "need" and there is no word to
    // return.
    EXPECT_EQ(previous_word_with_span(U"\u3000need", 1), std::nullopt);
    // The no-break space counts as white space too. The word comes back in lower case, "A" as "a",
    // together with the index where it starts.
    EXPECT_EQ(previous_word_with_span(U"A\u00A0need", 2), (std::pair{std::u32string(U"a"), std::size_t(0)}));
    // Going back from 5, the scan skips two spaces and meets the comma at 2, which stops it: a
    // word behind punctuation does not count.
    EXPECT_EQ(previous_word_with_span(U"so,  need", 5), std::nullopt);
    // Index 99 is beyond the nine characters and is treated as the end of the text, so the last
    // word, "need" at 5, is found.
    EXPECT_EQ(previous_word_with_span(U"it's need", 99), (std::pair{std::u32string(U"need"), std::size_t(5)}));
    // Going back from "need", the words are "old", "very" and "the", so the determiner is the
    // third and still counts.
    EXPECT_TRUE(determiner_within_three(U"the very old need", 13));
    // One more word makes "the" the fourth, which is out of reach.
    EXPECT_FALSE(determiner_within_three(U"the very big old need", 17));
    EXPECT_FALSE(determiner_within_three(U"", 0));
    // The scan starts at the given index itself and passes the plain space at 2 and the wide space
    // at 3 before it reaches the hyphen at 4.
    EXPECT_EQ(next_non_whitespace_char(U"go \u3000-", 2), U'-');
    EXPECT_EQ(next_non_whitespace_char(U"go  ", 2), std::nullopt);
    // An index past the end gives no character, the same answer as when only spaces are left.
    EXPECT_EQ(next_non_whitespace_char(U"go", 7), std::nullopt);
}

// The space before "to" is part of the lint, so that removing it turns "Let him to go" into "Let
// him go" with a single space.
TEST(LetToDo, ToAfterLetAndItsObject) {
    TableRule rule(linting::infinitives::kLetToDo);
    // The object may be one word, "everyone", or two, "every one". "Let's" already holds its
    // object and is not flagged.
    const RuleCase cases[] = {
        {"Let him⟦ to⟧ go.", {lint(remove())}},
        {"let everyone⟦ to⟧ see", {lint(remove())}},
        {"let every one⟦ to⟧ see", {lint(remove())}},
        {"let's to go", {}},
    };
    testing::expect_lints(rule, infinitives_lexicon(), cases,
                          {"The word `to` should not be used with `let` in this way.", LintKind::Usage, 127});
}

// A bare verb after "how" is the sign of a missing "to", and the other texts show what cancels it.
TEST(HowTo, HowBeforeABareVerb) {
    TableRule rule(linting::infinitives::kHowTo);
    // "Is" and "did" are auxiliaries and open a question. "Come" is a plain verb in the fixture,
    // just like "clone", so "how come" needs an exclusion of its own. "How clone it." has no word
    // before "how", and in "how water flows" the word after "how" is tagged as a noun.
    const RuleCase cases[] = {
        {"Learn ⟦how⟧ clone it.", {lint(insert_after(" to"))}},
        {"Learn how is it.", {}},
        {"Learn how did it.", {}},
        {"Learn how come it.", {}},
        {"How clone it.", {}},
        {"See how water flows.", {}},
    };
    testing::expect_lints(rule, infinitives_lexicon(), cases,
                          {"Insert `to` after `how` (e.g., `how to clone`).", LintKind::WordChoice, 63});
}

// lint() without arguments expects a lint with no suggestion, since the rule only points at the
// phrase.
TEST(VerbToAdjective, AnAdverbBeforeAGerundNoun) {
    TableRule rule(linting::infinitives::kVerbToAdjective);
    // The flagged phrase runs from the article through "of". The second text has the same adverb
    // and noun but no "of", and is left alone.
    const RuleCase cases[] = {
        {"⟦a fully accounting of⟧ it", {lint()}},
        {"the fully accounting", {}},
    };
    // The message quotes the matched adverb and noun, so this text fits only the first case.
    testing::expect_lints(rule, infinitives_lexicon(), cases,
                          {"`fully` is an adverb. Before the noun `accounting`, this phrase more likely needs an "
                           "adjective.",
                           LintKind::Typo, 31});
}

// The tests above depend on tags set by hand. This one repeats basic cases with the real lexicon,
// where the tags are not chosen to suit the rule.
TEST(Infinitives, OnTheRealLexicon) {
    TableRule missing(linting::infinitives::kMissingTo);
    // The second text puts three correct sentences together, and none of them may give a lint.
    const RuleCase cases[] = {
        {"I ⟦need⟧ go now.", {lint(insert_after(" to"))}},
        {"I need to go now. They want to help. We try and go.", {}},
    };
    testing::expect_lints(missing, Lexicon::real(), cases, {kMissingTo, LintKind::WordChoice, 62});
    TableRule let(linting::infinitives::kLetToDo);
    const RuleCase lets[] = {{"Let him⟦ to⟧ go.", {lint(remove())}}};
    testing::expect_lints(let, Lexicon::real(), lets,
                          {"The word `to` should not be used with `let` in this way.", LintKind::Usage, 127});
}

}  // namespace
}  // namespace lexoran_core
