// Single-token patterns and the small matchers, against the tokens of short texts; patterns that
// read word metadata run over texts annotated from a fixture dictionary.
#include <gtest/gtest.h>

#include "common/utf8.h"
#include "expr_support.h"
#include "fixture_dictionary.h"
#include "text/expr/unit_memo.h"
#include "text/patterns/derived_from.h"
#include "text/patterns/fixed_word_sets.h"
#include "text/patterns/implies_quantity.h"
#include "text/patterns/modal_verb.h"
#include "text/patterns/nominal_phrase.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/upos_set.h"
#include "text/patterns/word.h"
#include "text/patterns/word_set.h"
#include "word_metadata.h"

namespace lexoran_core {
namespace {

using namespace patterns;
using testing::plain;
using testing::run_at;

using testing::kNone;

// Whether the pattern matches the first token of the text.
bool first_matches(const SingleTokenPattern& pattern, const Document& doc) {
    // The text must give at least one token, because front() on an empty sequence is undefined. No
    // caller here passes an empty text.
    return pattern.matches_token(doc.tokens().front(), doc.source());
}
// Parses without a dictionary, so it suits patterns that look at spelling only. The temporary
// document lives until the call returns.
bool first_matches(const SingleTokenPattern& pattern, std::string_view text) {
    return first_matches(pattern, plain(text));
}

TEST(WordPattern, CaseRules) {
    struct Row {
        const char* text;
        bool insensitive, sensitive, unmixed;
    };
    // "Hello" and "HELLO" count as normal casing and pass the unmixed rule, while "heLLo" and
    // "hELLO" pass only the insensitive one. The last three rows differ in letters or length and
    // fail under every rule.
    const Row rows[] = {
        {"hello", true, true, true},     {"Hello", true, false, true},   {"HELLO", true, false, true},
        {"heLLo", true, false, false},   {"hELLO", true, false, false},  {"hell", false, false, false},
        {"helloo", false, false, false}, {"h\u00e9llo", false, false, false},
    };
    Word insensitive("hello", WordCase::CaseInsensitive);
    Word sensitive("hello", WordCase::CaseSensitive);
    Word unmixed("hello", WordCase::CaseInsensitiveUnmixed);
    for (const auto& r : rows) {
        EXPECT_EQ(first_matches(insensitive, r.text), r.insensitive) << r.text;
        EXPECT_EQ(first_matches(sensitive, r.text), r.sensitive) << r.text;
        EXPECT_EQ(first_matches(unmixed, r.text), r.unmixed) << r.text;
    }
    // Only ASCII letters fold.
    EXPECT_FALSE(first_matches(Word("\u00e9t\u00e9"), "\u00c9T\u00c9"));
    EXPECT_FALSE(first_matches(Word("5"), "5"));  // a number token is not a word
}

TEST(WordPattern, UnmixedCasing) {
    struct Row {
        std::u32string_view chars;
        bool unmixed;
    };
    // An apostrophe or hyphen is harmless in a word of capitals but not in one with small letters:
    // "DON'T" and "O'NEIL" are unmixed, "don't" and "X-ray" are not.
    const Row rows[] = {{U"a", true},       {U"A", true},        {U"word", true},    {U"Word", true},
                        {U"WORD", true},    {U"wOrd", false},    {U"WoRD", false},   {U"DON'T", true},
                        {U"don't", false},  {U"Don't", false},   {U"O'NEIL", true}, {U"X-ray", false}};
    for (const auto& r : rows) {
        EXPECT_EQ(is_unmixed_casing(r.chars), r.unmixed) << common::utf8::encode(r.chars);
    }
}

TEST(WordPattern, TypographicFormsInTheTextReadAsTheAsciiOnesWritten) {
    // Editors type "don’t": a rule written with "don't" must catch it, as a word set does.
    auto curly = plain("Don\u2019t");
    EXPECT_TRUE(first_matches(Word("don't"), curly));
    // The curly apostrophe is read as a straight one even under the case-sensitive rule; only the
    // letters have to agree in case.
    EXPECT_TRUE(first_matches(Word("Don't", WordCase::CaseSensitive), curly));
    EXPECT_FALSE(first_matches(Word("don't", WordCase::CaseSensitive), curly)) << "case still counts";
    EXPECT_TRUE(first_matches(WordSet{"don't"}, curly));
    EXPECT_FALSE(first_matches(Word("don\u2019t"), "don't")) << "only the text is read loosely";
}

// Two kinds of comparison on one set: contains looks for the exact spelling, while matching a
// token ignores the case of ASCII letters.
TEST(WordSetPattern, AddKeepsDistinctSpellingsAndContainsIsExact) {
    WordSet set;
    set.add("paris");
    set.add("Paris");
    set.add("paris");
    EXPECT_TRUE(set.contains("paris"));
    EXPECT_TRUE(set.contains("Paris"));
    EXPECT_FALSE(set.contains("PARIS"));
    // The same spelling that contains has just refused: as a token it matches, because "paris"
    // differs from it in ASCII case only.
    EXPECT_TRUE(first_matches(set, "PARIS"));
    EXPECT_FALSE(first_matches(set, "pari"));
    EXPECT_FALSE(first_matches(set, ","));
    set.add_chars(U"caf\u00e9");
    EXPECT_TRUE(set.contains("caf\u00e9"));
    // Only C, A and F differ from the stored word here. The next line changes the é as well, which
    // is outside ASCII and is not folded.
    EXPECT_TRUE(first_matches(set, "CAF\u00e9"));
    EXPECT_FALSE(first_matches(set, "CAF\u00c9"));
}

TEST(WordSetPattern, BuiltFromAnySequenceOfWords) {
    std::vector<std::string> joined = {"alpha", "beta"};
    std::vector<std::string> more = {"gamma", "alpha"};
    // "alpha" is now in the list twice, so the set is also built from input with a duplicate.
    joined.insert(joined.end(), more.begin(), more.end());
    WordSet from_strings(joined);
    EXPECT_TRUE(from_strings.contains("gamma"));
    EXPECT_TRUE(first_matches(from_strings, "Beta"));
    const std::u32string chars[] = {U"caf\u00e9", U"th\u00e9"};
    WordSet from_chars(chars);
    EXPECT_TRUE(from_chars.contains("th\u00e9"));
    // An accent is a real difference: "the" does not match "thé".
    EXPECT_FALSE(first_matches(from_chars, "the"));
}

// Words added in any order of length are each found, and a token is compared only with the
// words of its own length.
TEST(WordSetPattern, FindsEveryWordWhateverTheOrderOfTheirLengths) {
    // Lengths 5, 1, 5, 2, 5, 1, 9, 2: neither sorted nor grouped, so a set that groups its words
    // by length must still find the ones added late.
    WordSet set{"there", "a", "their", "of", "don't", "I", "elephants", "an"};
    struct Case {
        const char* token;
        bool passes;
    };
    // The failing tokens are near misses: "the" begins "there", "elephant" and "elephantss" are
    // one letter off in length, and "on" has the length of "of" and "an" but other letters.
    const Case cases[] = {
        {"there", true}, {"A", true},      {"THEIR", true},     {"of", true},   {"don\u2019t", true},
        {"i", true},     {"Elephants", true}, {"an", true},     {"the", false}, {"elephant", false},
        {"theirs", false}, {"elephantss", false}, {"on", false},
    };
    for (const Case& c : cases) EXPECT_EQ(first_matches(set, c.token), c.passes) << c.token;
    // A set without words matches nothing, and asking it must not fail.
    EXPECT_FALSE(first_matches(WordSet{}, "a"));
}

TEST(FixedWordSets, BeArticlesAndPrepositionalPreceders) {
    // Mixed case on purpose, to show that these ready-made sets ignore case as well.
    for (const char* be : {"be", "Am", "is", "ARE", "was", "were", "been", "being"}) {
        EXPECT_TRUE(first_matches(InflectionOfBe(), be)) << be;
    }
    EXPECT_FALSE(first_matches(InflectionOfBe(), "bee"));
    EXPECT_TRUE(first_matches(IndefiniteArticle(), "An"));
    EXPECT_FALSE(first_matches(IndefiniteArticle(), "the"));
    for (const char* word : {"accustomed", "prone", "Susceptible", "used"}) {
        EXPECT_TRUE(first_matches(prepositional_preceder(), word)) << word;
    }
    EXPECT_FALSE(first_matches(prepositional_preceder(), "happy"));
}

TEST(ModalVerbPattern, TheTwoSharedSets) {
    struct Row {
        const char* text;
        bool without_errors, with_errors;
    };
    // The two columns differ only for "couldnt", "cannt" and "mightnt", negatives written without
    // their apostrophe. "cant" is refused by both sets, so the tolerant one does not accept just
    // any missing apostrophe.
    const Row rows[] = {
        {"can", true, true},         {"Couldn't", true, true},   {"couldnt", false, true},
        {"cannot", true, true},      {"shan't", true, true},     {"dare", true, true},
        {"won'tn't", true, true},    {"wontn't", false, false},  {"cannt", false, true},
        {"won't", true, true},       {"cant", false, false},     {"dares", false, false},
        {"mightnt", false, true},
    };
    auto without = ModalVerb::without_common_errors();
    auto with = ModalVerb::with_common_errors();
    for (const auto& r : rows) {
        EXPECT_EQ(first_matches(without, r.text), r.without_errors) << r.text;
        EXPECT_EQ(first_matches(with, r.text), r.with_errors) << r.text;
    }
    // Compares addresses: both calls must return the same object, not a new set each time.
    EXPECT_EQ(&CACHED_WITH_COMMON_ERRORS(), &CACHED_WITH_COMMON_ERRORS());
}

using testing::adjective;
using testing::determiner;
using testing::noun;
using testing::verb;

// A tiny dictionary for the metadata patterns below. Words such as "cats", "run" and "Walks" are
// left out so that the texts also contain words without metadata.
testing::FixtureDictionary small_lexicon() {
    testing::FixtureDictionary dict;
    dict.add(U"the", determiner());
    dict.add(U"big", adjective());
    dict.add(U"dog", noun());
    dict.add(U"runs", verb({.verb_form = VerbFormFlags::THIRD_PERSON_SINGULAR}));
    dict.add(U"running", verb({.verb_form = VerbFormFlags::PROGRESSIVE}));
    // Noun and adjective at once, the one ambiguous word here. The tests use it to see what a
    // pattern does when the part of speech is not settled.
    auto light = noun();
    light.adjective = AdjectiveData{};
    dict.add(U"light", light);
    auto they = DictWordMetadata{};
    they.pronoun = PronounData{};
    dict.add(U"they", they);
    auto many = DictWordMetadata{};
    many.adjective = AdjectiveData{};
    dict.add(U"many", many);
    // Known words with no part of speech at all. A pattern that accepts them must go by their
    // spelling, but it can still tell them from words the dictionary lacks.
    dict.add(U"a", DictWordMetadata{});
    dict.add(U"an", DictWordMetadata{});
    auto walked = verb({.verb_form = VerbFormFlags::PRETERITE});
    // Linked to the id of "walk" in small letters, while the entry added below is "Walk". The link
    // works only because the ids of both spellings agree.
    walked.derived_from = spell::WordId::from_word_chars(U"walk");
    dict.add(U"walked", walked);
    dict.add(U"Walk", verb({.verb_form = VerbFormFlags::LEMMA}));
    return dict;
}

TEST(UPOSSetPattern, ReadsTheTagOfAnnotatedWordsOnly) {
    auto dict = small_lexicon();
    // Spaces are tokens too: the 0, dog 2, comma 3, number 5, cats 7. Position 8 is one past the
    // last token, and spans count tokens, not characters.
    auto doc = testing::parse_with(dict, "the dog, 5 cats");
    UPOSSet nouns{UPOS::NOUN, UPOS::DET};
    EXPECT_EQ(run_at(nouns, doc, 0), Span(0, 1));
    EXPECT_EQ(run_at(nouns, doc, 2), Span(2, 3));
    EXPECT_EQ(run_at(nouns, doc, 3), kNone);  // a comma
    EXPECT_EQ(run_at(nouns, doc, 5), kNone);  // a number
    EXPECT_EQ(run_at(nouns, doc, 7), kNone);  // a word the dictionary does not know
    EXPECT_EQ(run_at(nouns, doc, 8), kNone);  // the end
    EXPECT_EQ(run_at(UPOSSet{UPOS::VERB}, doc, 2), kNone);
    // An ambiguous word without a tagger's tag has no tag at all.
    EXPECT_EQ(run_at(UPOSSet{UPOS::NOUN, UPOS::ADJ}, testing::parse_with(dict, "light"), 0), kNone);
}

TEST(DerivedFromPattern, DerivedWordsAndTheWordItselfInAnyCase) {
    auto dict = small_lexicon();
    auto doc = testing::parse_with(dict, "walked WALK Walks dog");
    auto walk = DerivedFrom::new_from_str("Walk");
    // Matches through the headword stored with "walked"; "WALK" on the next line matches because
    // it is the target word itself.
    EXPECT_EQ(run_at(walk, doc, 0), Span(0, 1));
    EXPECT_EQ(run_at(walk, doc, 2), Span(2, 3));
    EXPECT_EQ(run_at(walk, doc, 4), kNone);  // "Walks" has no metadata here
    EXPECT_EQ(run_at(walk, doc, 6), kNone);
    EXPECT_EQ(run_at(DerivedFrom::new_from_str("walk"), plain("walk"), 0), kNone);  // no metadata
}

// A driver's memo works out each token's word identity once; every answer stays the one the
// pattern gives alone, for other targets asked later, past the tokens it keeps and for tokens
// of another document.
TEST(DerivedFromPattern, UnderAMemoEveryTokenAnswersAsAlone) {
    auto dict = small_lexicon();
    std::string text;
    // Each round adds four words and four spaces, so twenty rounds give about 160 tokens.
    for (int i = 0; i < 20; ++i) text += "WALK dog walked Walks ";
    auto doc = testing::parse_with(dict, text);
    auto other = testing::parse_with(dict, "dog WALK");
    // Without more tokens than the memo keeps, the loop below would not reach the positions it has
    // to answer without stored ids.
    ASSERT_GT(doc.tokens().size(), expr::UnitMemo::kWordIds);
    const std::vector<DerivedFrom> targets{DerivedFrom::new_from_str("walk"), DerivedFrom::new_from_str("Dog")};
    // Collected before a memo exists, so these are the answers of the pattern alone. The loop goes
    // one past the last token to include the end of the text.
    std::vector<std::optional<Span>> alone;
    for (const auto& target : targets) {
        for (std::size_t i = 0; i <= doc.tokens().size(); ++i) alone.push_back(run_at(target, doc, i));
    }
    expr::UnitMemo memo(doc.tokens(), doc.source());
    // Puts the memo to use from here to the end of the test. It is declared after the memo and so
    // is destroyed before it.
    expr::UnitMemo::Active remembering(memo);
    // Steps through the recorded answers in the order they were stored, so the loops below must
    // nest in the same way: target outside, position inside.
    std::size_t k = 0;
    for (const auto& target : targets) {
        for (std::size_t i = 0; i <= doc.tokens().size(); ++i) EXPECT_EQ(run_at(target, doc, i), alone[k++]) << i;
    }
    // Token 2 is "WALK" in this document but "dog" in the one the memo was made for. An id
    // remembered by position alone would give the wrong answer here.
    EXPECT_EQ(run_at(targets[0], other, 2), Span(2, 3));
    EXPECT_EQ(run_at(targets[1], other, 2), kNone);
    EXPECT_EQ(run_at(targets[1], other, 0), Span(0, 1));
}

TEST(SmallPatterns, AnyWhitespaceAndInvert) {
    auto doc = plain("a \n\n b \nc");
    AnyPattern any;
    for (std::size_t i = 0; i < doc.tokens().size(); ++i) EXPECT_EQ(run_at(any, doc, i), Span(i, i + 1));
    // Even the pattern that takes any token fails at the end, where there is none to take.
    EXPECT_EQ(run_at(any, doc, doc.tokens().size()), kNone);

    // a(0) space(1) paragraph break(2) space(3) b(4) space(5) newline(6) c(7)
    WhitespacePattern whitespace;
    // The match stops after one token because the next is a paragraph break, which does not count
    // as whitespace. At position 5 the space and the single newline are taken together, giving 5
    // to 7.
    EXPECT_EQ(run_at(whitespace, doc, 1), Span(1, 2));
    EXPECT_EQ(run_at(whitespace, doc, 2), kNone);
    EXPECT_EQ(run_at(whitespace, doc, 5), Span(5, 7));
    EXPECT_EQ(run_at(whitespace, doc, 0), kNone);
    EXPECT_EQ(run_at(whitespace, doc, 8), kNone);

    Invert not_b(std::make_unique<Word>("b"));
    EXPECT_EQ(run_at(not_b, doc, 4), kNone);
    EXPECT_EQ(run_at(not_b, doc, 3), Span(3, 4));
    // Not finding "b" is not enough: the inverted pattern needs a token to consume, and at the end
    // there is none.
    EXPECT_EQ(run_at(not_b, doc, 8), kNone);
}

TEST(NominalPhrasePattern, ModifiersThenAHead) {
    auto dict = small_lexicon();
    struct Row {
        const char* text;
        std::optional<Span> match;
    };
    // "the big dog" is five tokens with its spaces, hence 0 to 5. "light" can be a modifier or the
    // head: before the full stop it ends the phrase, but with "runs" after it no phrase is found.
    // "the big" fails for want of a head, and the comma in "the, dog" breaks the phrase.
    const Row rows[] = {
        {"the big dog", Span(0, 5)},  {"the dog runs", Span(0, 3)},    {"the running dog", Span(0, 5)},
        {"they run", Span(0, 1)},     {"the light.", Span(0, 3)},      {"the light runs", kNone},
        {"the ", kNone},              {"the big", kNone},              {"dog", Span(0, 1)},
        {"runs", kNone},              {"cats", kNone},                 {"the, dog", kNone},
    };
    NominalPhrase phrase;
    for (const auto& r : rows) {
        EXPECT_EQ(run_at(phrase, testing::parse_with(dict, r.text), 0), r.match) << r.text;
    }
}

TEST(ImpliesQuantityPattern, QuantityWordsAndPlurality) {
    auto dict = small_lexicon();
    auto doc = testing::parse_with(dict, "5 the a an many dog cats ,");
    ImpliesQuantity quantity;
    // 5(0) the(2) a(4) an(6) many(8) dog(10) cats(12) ,(14)
    for (std::size_t i : {0, 2, 4, 6, 8}) EXPECT_EQ(run_at(quantity, doc, i), Span(i, i + 1)) << i;
    // A noun, a word without metadata and a comma: none of them says how many.
    for (std::size_t i : {10, 12, 14}) EXPECT_EQ(run_at(quantity, doc, i), kNone) << i;
    EXPECT_EQ(run_at(quantity, plain("a"), 0), kNone);  // no metadata

    // The answer has three values: true for plural, false for singular, and empty when the token
    // tells nothing about number.
    auto plural = [&](std::size_t i) { return ImpliesQuantity::implies_plurality(doc.tokens()[i], doc.source()); };
    EXPECT_EQ(plural(0), true);
    EXPECT_EQ(plural(2), false);  // a determiner answers false before its text is read
    EXPECT_EQ(plural(4), false);
    EXPECT_EQ(plural(6), false);
    EXPECT_EQ(plural(8), true);
    EXPECT_EQ(plural(10), std::nullopt);
    EXPECT_EQ(plural(12), std::nullopt);
    EXPECT_EQ(plural(14), std::nullopt);
    // Plural quantity words answer before their determiner data does.
    dict.add(U"several", determiner());
    auto quantifiers = testing::parse_with(dict, "the Several");
    // The capital does not matter. "the", a determiner as well, answered false above, so this
    // answer comes from the word itself.
    EXPECT_EQ(ImpliesQuantity::implies_plurality(quantifiers.tokens()[2], quantifiers.source()), true);

    struct Row {
        const char* number;
        bool plural;
    };
    // Only a value of exactly one is singular: "1.0" counts as one, while 1.0000001, 1.5 and even
    // 0 are plural.
    for (const Row& r : {Row{"1", false}, Row{"1.0", false}, Row{"1.0000001", true}, Row{"0", true},
                         Row{"2", true}, Row{"1.5", true}}) {
        auto n = plain(r.number);
        EXPECT_EQ(ImpliesQuantity::implies_plurality(n.tokens()[0], n.source()), r.plural) << r.number;
    }
    // The token is made by hand with an empty span and an empty source, so the value alone can
    // decide. Minus one is singular, just as one is.
    Number minus_one;
    minus_one.value = -1.0;
    EXPECT_EQ(ImpliesQuantity::implies_plurality(Token{minus_one, Span(0, 0)}, U""), false);
}

}  // namespace
}  // namespace lexoran_core
