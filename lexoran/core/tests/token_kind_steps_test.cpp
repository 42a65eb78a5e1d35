// The one-token steps: each named step and each combination against single tokens, words
// annotated from a fixture dictionary, and the word-list comparison.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "expr_support.h"
#include "fixture_dictionary.h"
#include "text/expr/sequence_expr.h"
#include "word_metadata.h"

namespace lexoran_core {
namespace {

using expr::SequenceExpr;
using testing::adjective;
using testing::adverb;
using testing::determiner;
using testing::noun;
using testing::pronoun;
using testing::verb;

// One dictionary for the whole file, filled on first use by a lambda that is called at once. The
// entries are chosen in contrasting pairs, so that each step has a word that matches and a near
// neighbour that must not. Changing one entry can therefore affect rows in several tests.
const testing::FixtureDictionary& lexicon() {
    static const testing::FixtureDictionary dictionary = [] {
        testing::FixtureDictionary d;
        d.add(U"dog", noun());
        d.add(U"dogs", noun({.is_plural = true}));
        d.add(U"dog's", noun({.is_possessive = true}));
        // Entered with its capital, and looked up with the same spelling in the rows.
        d.add(U"Paris", noun({.is_proper = true, .is_singular = true}));
        d.add(U"rice", noun({.is_mass = true}));
        // Both countable and mass, unlike "rice". This is what separates then_mass_noun_only,
        // which takes "rice" and refuses "paper".
        d.add(U"paper", noun({.is_countable = true, .is_mass = true}));
        // A noun and a verb at once. The combined steps depend on it: "both noun and verb" takes
        // only "run", and "noun but not verb" must refuse it.
        auto run = noun();
        run.verb = VerbData{.verb_form = VerbFormFlags::LEMMA};
        d.add(U"run", run);
        d.add(U"we", pronoun({.is_personal = true, .is_plural = true, .person = Person::First, .is_subject = true}));
        d.add(U"they", pronoun({.is_personal = true, .is_plural = true, .person = Person::Third, .is_subject = true}));
        d.add(U"them", pronoun({.is_personal = true, .is_plural = true, .person = Person::Third, .is_object = true}));
        d.add(U"it", pronoun({.is_personal = true, .is_singular = true, .person = Person::Third, .is_subject = true}));
        // The one pronoun without the personal flag, so then_pronoun takes it and
        // then_personal_pronoun does not.
        d.add(U"some", pronoun({.is_plural = true}));
        // Has no verb form at all, while "run" and "can" are marked as lemmas. then_verb_lemma
        // must accept all three, so a verb with no form given counts as a lemma.
        d.add(U"walk", verb({.is_auxiliary = false}));
        d.add(U"walks", verb({.is_auxiliary = false, .verb_form = VerbFormFlags::THIRD_PERSON_SINGULAR}));
        d.add(U"walking", verb({.is_auxiliary = false, .verb_form = VerbFormFlags::PROGRESSIVE}));
        // Carries two forms, because the simple past and the past participle are spelled alike;
        // the steps for both must match it.
        d.add(U"walked",
              verb({.is_auxiliary = false, .verb_form = VerbFormFlags::PRETERITE | VerbFormFlags::PAST_PARTICIPLE}));
        d.add(U"can", verb({.is_auxiliary = true, .verb_form = VerbFormFlags::LEMMA}));
        // No degree is given, and then_positive_adjective still takes it. "small" covers the case
        // where the positive degree is written out.
        d.add(U"big", adjective());
        d.add(U"small", adjective({.degree = Degree::Positive}));
        d.add(U"bigger", adjective({.degree = Degree::Comparative}));
        d.add(U"biggest", adjective({.degree = Degree::Superlative}));
        d.add(U"very", adverb({.is_degree = true}));
        d.add(U"quickly", adverb());
        d.add(U"often", adverb({.is_frequency = true}));
        d.add(U"the", determiner());
        d.add(U"my", determiner({.is_possessive = true}));
        d.add(U"many", determiner({.is_quantifier = true}));
        auto conjunction = DictWordMetadata{};
        conjunction.conjunction = ConjunctionData{};
        d.add(U"and", conjunction);
        auto preposition = DictWordMetadata{};
        preposition.preposition = true;
        d.add(U"of", preposition);
        d.add(U"in", preposition);
        auto swear = DictWordMetadata{};
        swear.swear = true;
        d.add(U"damn", swear);
        return d;
    }();
    return dictionary;
}

Document annotated(std::string_view text) { return testing::parse_with(lexicon(), text); }

using Step = std::function<SequenceExpr(SequenceExpr)>;

// The name is used only in failure messages. Each text in the two lists must be a single token,
// which check() verifies before it runs the step.
struct StepRow {
    const char* name;
    Step step;
    std::vector<const char*> matching;
    std::vector<const char*> not_matching;
};

// Each text is one token; the step must match it whole at cursor 0, or not at all, and never at
// the end of the list.
void check(const StepRow& row) {
    // The step is added to an empty sequence, so a result comes from this step alone. The same
    // sequence serves all texts of the row.
    auto sequence = row.step(SequenceExpr());
    for (const char* text : row.matching) {
        auto doc = annotated(text);
        // A text that splits into several tokens would make the expected span meaningless. ASSERT
        // leaves only check(), so the remaining rows still run.
        ASSERT_EQ(doc.tokens().size(), 1u) << text;
        // Spans here count tokens, with the end excluded: (0, 1) is the first token and nothing
        // more.
        EXPECT_EQ(testing::run_at(sequence, doc, 0), Span(0, 1)) << row.name << " should match " << text;
        // Cursor 1 is just past the only token; the step must report no match there instead of
        // reading beyond the list.
        EXPECT_EQ(testing::run_at(sequence, doc, 1), std::nullopt) << row.name << " at the end";
    }
    for (const char* text : row.not_matching) {
        auto doc = annotated(text);
        ASSERT_EQ(doc.tokens().size(), 1u) << text;
        EXPECT_EQ(testing::run_at(sequence, doc, 0), std::nullopt) << row.name << " should not match " << text;
    }
}

// Expands to two initialisers, the builder's name as text and a lambda that calls it, which fill
// the first two fields of StepRow. The sequence is moved because a builder call consumes it and
// returns the extended one.
#define STEP(builder) #builder, [](SequenceExpr s) { return std::move(s).builder(); }

// Nominal steps take nouns and pronouns alike, noun steps only nouns: "they" is a plural nominal
// but not a plural noun. A word missing from the dictionary, "zzz", still counts as a word, but
// matches none of the metadata steps it is tried on.
TEST(TokenKindSteps, WordAndMetadataTests) {
    const StepRow rows[] = {
        {STEP(then_any_word), {"dog", "zzz", "the"}, {",", "5", "\n\n"}},
        {STEP(then_oov), {"zzz"}, {"dog", ","}},
        {STEP(then_noun), {"dog", "dogs", "rice", "Paris", "run"}, {"big", "zzz", "we"}},
        {STEP(then_proper_noun), {"Paris"}, {"dog"}},
        {STEP(then_plural_noun), {"dogs"}, {"dog", "they"}},
        {STEP(then_singular_noun), {"dog", "rice", "Paris"}, {"dogs", "big"}},
        {STEP(then_mass_noun_only), {"rice"}, {"paper", "dog"}},
        {STEP(then_nominal), {"dog", "they"}, {"big", "zzz"}},
        {STEP(then_plural_nominal), {"dogs", "they"}, {"dog", "it"}},
        {STEP(then_possessive_nominal), {"dog's", "my"}, {"dog", "the"}},
        {STEP(then_pronoun), {"they", "some"}, {"dog"}},
        {STEP(then_personal_pronoun), {"they"}, {"some"}},
        {STEP(then_subject_pronoun), {"they", "it"}, {"them"}},
        {STEP(then_object_pronoun), {"them"}, {"they"}},
        {STEP(then_first_person_plural_pronoun), {"we"}, {"they", "some"}},
        {STEP(then_third_person_plural_pronoun), {"they", "them"}, {"we", "it"}},
        {STEP(then_third_person_singular_pronoun), {"it"}, {"they"}},
        {STEP(then_verb), {"walk", "walks", "can", "run"}, {"dog", "zzz"}},
        {STEP(then_auxiliary_verb), {"can"}, {"walk"}},
        {STEP(then_verb_lemma), {"walk", "run", "can"}, {"walks", "walked"}},
        {STEP(then_verb_progressive_form), {"walking"}, {"walk"}},
        {STEP(then_verb_simple_past_form), {"walked"}, {"walking"}},
        {STEP(then_verb_past_participle_form), {"walked"}, {"walks"}},
        {STEP(then_verb_third_person_singular_present_form), {"walks"}, {"walk"}},
        {STEP(then_positive_adjective), {"big", "small"}, {"bigger", "biggest", "dog"}},
        {STEP(then_comparative_adjective), {"bigger"}, {"big"}},
        {STEP(then_superlative_adjective), {"biggest"}, {"bigger"}},
        {STEP(then_adverb), {"very", "quickly", "often"}, {"big"}},
        {STEP(then_degree_adverb), {"very"}, {"quickly"}},
        {STEP(then_frequency_adverb), {"often"}, {"very"}},
        {STEP(then_determiner), {"the", "my", "many"}, {"dog"}},
        {STEP(then_quantifier), {"many"}, {"the"}},
        {STEP(then_non_quantifier_determiner), {"the", "my"}, {"many", "dog"}},
        {STEP(then_possessive_determiner), {"my"}, {"the"}},
        {STEP(then_conjunction), {"and"}, {"the"}},
        {STEP(then_preposition), {"of", "in"}, {"and"}},
        {STEP(then_swear), {"damn"}, {"dog"}},
    };
    for (const auto& row : rows) check(row);
}

// These steps go by the kind of token, so most texts need no dictionary entry. Look-alikes are
// kept apart: an en dash is not a hyphen, and an acute accent is not a backtick. Two line breaks
// end a sentence but one does not, and "3rd" is a number but not a cardinal one.
TEST(TokenKindSteps, OtherTokenKinds) {
    const StepRow rows[] = {
        {STEP(then_punctuation), {",", ".", "\u00b0"}, {"dog", "5"}},
        {STEP(then_comma), {",", "\uff0c", "\u3001"}, {"."}},
        {STEP(then_period), {"."}, {",", "!"}},
        {STEP(then_semicolon), {";"}, {":"}},
        {STEP(then_slash), {"/"}, {"\\"}},
        {STEP(then_plus), {"+"}, {"-"}},
        {STEP(then_hyphen), {"-"}, {"+", "\u2013"}},
        {STEP(then_apostrophe), {"'", "\u2019"}, {"\u2018"}},
        {STEP(then_quote), {"\"", "\u201c"}, {"'"}},
        {STEP(then_backtick), {"`"}, {"\u00b4"}},
        {STEP(then_acute), {"\u00b4"}, {"`"}},
        {STEP(then_degree), {"\u00b0"}, {"very"}},
        {STEP(then_sentence_terminator), {".", "!", "?", "\n\n"}, {",", "\n"}},
        {STEP(then_number), {"3", "3rd", "0x1F"}, {"three"}},
        {STEP(then_cardinal_number), {"3", "2.5"}, {"3rd", "three"}},
    };
    for (const auto& row : rows) check(row);
}

#undef STEP
// This version takes a whole call with its arguments. The parentheses of that call shield the
// commas inside it; braces alone would not stop the preprocessor from splitting them into several
// macro arguments.
#define STEP(call) #call, [](SequenceExpr s) { return std::move(s).call; }

// Empty lists are the edge cases. An empty list of wanted kinds matches nothing, while an empty
// list of excluded kinds or words excludes nothing. In the "both but not" row, "it" fails as third
// person singular and "them" fails because it is not a subject pronoun. Excluded words ignore
// case, so "of" also rules out "OF".
TEST(TokenKindSteps, Combinations) {
    const StepRow rows[] = {
        {STEP(then_kind_where(&TokenKind::is_noun)), {"dog"}, {"big"}},
        {STEP(then_kind_where([](const TokenKind& k) { return k.is_oov(); })), {"zzz"}, {"dog"}},
        {STEP(then_kind_any({})), {}, {"dog", ","}},
        {STEP(then_kind_any({&TokenKind::is_noun, &TokenKind::is_adverb})), {"dog", "very"}, {"big"}},
        {STEP(then_kind_both(&TokenKind::is_noun, &TokenKind::is_verb)), {"run"}, {"dog", "walk"}},
        {STEP(then_kind_either(&TokenKind::is_adjective, &TokenKind::is_adverb)), {"big", "very"}, {"dog"}},
        {STEP(then_kind_is_but_is_not(&TokenKind::is_noun, &TokenKind::is_verb)), {"dog"}, {"run", "big"}},
        {STEP(then_kind_both_but_not(&TokenKind::is_personal_pronoun, &TokenKind::is_subject_pronoun,
                                     &TokenKind::is_third_person_singular_pronoun)),
         {"they", "we"},
         {"it", "them"}},
        {STEP(then_kind_any_but_not({&TokenKind::is_noun, &TokenKind::is_adjective}, &TokenKind::is_mass_noun)),
         {"dog", "big"},
         {"rice", "very"}},
        {STEP(then_kind_any_but_not({}, &TokenKind::is_mass_noun)), {}, {"dog"}},
        {STEP(then_kind_is_but_isnt_any_of(&TokenKind::is_verb, {})), {"walk", "run"}, {"dog"}},
        {STEP(then_kind_is_but_isnt_any_of(&TokenKind::is_verb, {&TokenKind::is_noun, &TokenKind::is_auxiliary_verb})),
         {"walk"},
         {"run", "can"}},
        {STEP(then_kind_except(&TokenKind::is_preposition, {"of"})), {"in"}, {"of", "Of", "OF", "dog"}},
        {STEP(then_kind_except(&TokenKind::is_preposition, {})), {"in", "of"}, {"dog"}},
        {STEP(then_kind_is_but_is_not_except(&TokenKind::is_adjective, &TokenKind::is_noun, {"big"})),
         {"bigger", "small"},
         {"big", "Big", "dog"}},
        {STEP(then_kind_is_but_isnt_any_of_except(&TokenKind::is_adjective, {&TokenKind::is_comparative_adjective},
                                                  {"small"})),
         {"big", "biggest"},
         {"bigger", "small"}},
        {STEP(then_kind_any_or_words({&TokenKind::is_noun}, {"per"})), {"dog", "per", "Per", "PER"}, {"big", "pe"}},
        {STEP(then_word_except({"the"})), {"a", ",", " ", "5"}, {"the", "The"}},
        // A listed word is used as written: "I" can never equal a text whose capitals are lowered.
        {STEP(then_word_except({"I"})), {"I", "i"}, {}},
        // No folding of typographic apostrophes, unlike a word set.
        {STEP(then_word_except({"don't"})), {"don\u2019t"}, {"don't", "Don't"}},
    };
    for (const auto& row : rows) check(row);
}

#undef STEP

TEST(TokenKindSteps, RepeatedStepsTakeConsecutiveTokensOnly) {
    auto doc = annotated("--x very quickly big bigger");
    // -(0) -(1) x(2) space(3) very(4) space(5) quickly(6) space(7) big(8) space(9) bigger(10)
    EXPECT_EQ(testing::run_at(SequenceExpr().then_one_or_more_hyphens(), doc, 0), Span(0, 2));
    // Cursor 2 is on "x": "one or more" needs at least one hyphen, so the answer is no match and
    // not an empty span.
    EXPECT_EQ(testing::run_at(SequenceExpr().then_one_or_more_hyphens(), doc, 2), std::nullopt);
    // Only "very" is taken. The space at 5 ends the run although another adverb follows at 6,
    // while the two hyphens above touch and are taken together.
    EXPECT_EQ(testing::run_at(SequenceExpr().then_one_or_more_adverbs(), doc, 4), Span(4, 5));
    EXPECT_EQ(testing::run_at(SequenceExpr().then_one_or_more_adjectives(), doc, 8), Span(8, 9));
    // The last token is 10, so 11 is the end of the list.
    EXPECT_EQ(testing::run_at(SequenceExpr().then_one_or_more_adjectives(), doc, 11), std::nullopt);
}

}  // namespace
}  // namespace lexoran_core
