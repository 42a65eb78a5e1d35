// Spans, tokens, token-kind equality and predicates, and token-list operations.
#include <gtest/gtest.h>

#include "text/document.h"
#include "text/token_string_ext.h"
#include "word_metadata.h"

namespace lexoran_core {
namespace {

// Pins down the value types for text: spans of positions, tokens that pair a kind with a span, and
// lists of such tokens. The span tests slice characters and plain arrays alike, and the death
// tests check that bounds which do not fit end the process. The token-list tests build their
// tokens by hand over a literal source, so no parser is involved. The kind tests need no text:
// they construct kinds with their payloads and check equality first, then the yes-or-no questions
// asked of kinds and of word metadata.
TEST(Span, EmptySpansAndContent) {
    Span empty(3, 3);
    EXPECT_TRUE(empty.is_empty());
    EXPECT_EQ(empty.len(), 0u);
    // Position 3 lies past the end of an empty source, yet an empty span reads nothing and so
    // gives empty content instead of stopping.
    EXPECT_TRUE(empty.get_content(std::u32string_view()).empty());
    EXPECT_EQ(Span(1, 3).get_content(std::u32string_view(U"abcd")), U"bc");
    // Spans count code points, not bytes: positions 0 and 1 are two characters but three bytes of
    // UTF-8, because U+00E9 takes two.
    EXPECT_EQ(Span(0, 2).get_content_string(U"\u00E9t\u00E9"), "\xC3\xA9t");
    // The signed offset shifts both ends, 2 to 0 and 5 to 3, so the length stays 3.
    EXPECT_EQ(Span(2, 5).moved_by(-2), Span(0, 3));
    const int items[] = {1, 2, 3};
    auto slice = Span(1, 3).get_content(std::span<const int>(items));
    EXPECT_EQ(slice.size(), 2u);
    EXPECT_EQ(slice[0], 2);
}

TEST(SpanDeathTest, ReachingPastTheSourceStops) {
    EXPECT_DEATH(Span(0, 5).get_content(std::u32string_view(U"abc")), "Failed to get content for span.");
    // The constructor itself rejects a start after the end, which is why the reversed span below
    // has to be made by changing a field.
    EXPECT_DEATH(Span(7, 2), "7 > 2");
    // A span turned around through its fields stops as well, instead of reading to the end.
    Span reversed(1, 2);
    // Both bounds, 1 and 0, lie inside the three-element sources, so comparing them with the size
    // alone would not catch this; their order must be checked too.
    reversed.end = 0;
    const int items[] = {1, 2, 3};
    EXPECT_DEATH(reversed.get_content(std::u32string_view(U"abc")), "Failed to get content for span.");
    EXPECT_DEATH(reversed.get_content(std::span<const int>(items)), "Failed to get content for span.");
    EXPECT_DEATH(reversed.get_content_string(U"abc"), "Failed to get content for span.");
}

TEST(TokenStringExt, SpanAndCharacters) {
    std::u32string source = U"ab cd";
    // The spans cover the source without gaps: "ab" at 0 to 2, the space at 2 to 3, "cd" at 3 to
    // 5.
    std::vector<Token> tokens = {{TokenKind::Word{}, Span(0, 2)}, {TokenKind::Space{1}, Span(2, 3)},
                                 {TokenKind::Word{}, Span(3, 5)}};
    // A list without tokens has no first or last position, so the answer is nullopt and not an
    // empty span.
    EXPECT_EQ(span(Tokens()), std::nullopt);
    EXPECT_EQ(get_ch(Tokens(), source), std::nullopt);
    EXPECT_EQ(span(Tokens(tokens).subspan(1, 1)), Span(2, 3));
    // The result runs from the start of the first token to the end of the last.
    EXPECT_EQ(span(tokens), Span(0, 5));
    EXPECT_EQ(get_ch(Tokens(tokens).subspan(1), source), U" cd");
    // These are indices into the token list, not character positions: the space at index 1 is
    // skipped.
    EXPECT_EQ(iter_word_indices(tokens), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(tokens[2].get_ch(source), U"cd");
    EXPECT_EQ(tokens[2].to_fat(source), (OwnedToken{TokenKind::Word{}, U"cd"}));
}

using testing::noun;

TEST(TokenKind, EqualityComparesPayloads) {
    EXPECT_EQ(TokenKind(TokenKind::Word{}), TokenKind(TokenKind::Word{}));
    // A word with noun data that says nothing further still differs from a word without metadata.
    EXPECT_NE(TokenKind(TokenKind::Word{noun({})}), TokenKind(TokenKind::Word{}));
    EXPECT_EQ(TokenKind(TokenKind::Word{noun({.is_plural = true})}),
              TokenKind(TokenKind::Word{noun({.is_plural = true})}));
    EXPECT_NE(TokenKind(TokenKind::Word{noun({.is_plural = true})}),
              TokenKind(TokenKind::Word{noun({.is_plural = false})}));
    EXPECT_EQ(TokenKind(TokenKind::Space{2}), TokenKind(TokenKind::Space{2}));
    EXPECT_NE(TokenKind(TokenKind::Space{2}), TokenKind(TokenKind::Space{1}));
    // Both hold the count 1, so the kind has to be compared as well as the payload.
    EXPECT_NE(TokenKind(TokenKind::Space{1}), TokenKind(TokenKind::Newline{1}));
    EXPECT_EQ(TokenKind(Punctuation::quote(4)), TokenKind(Punctuation::quote(4)));
    EXPECT_NE(TokenKind(Punctuation::quote(4)), TokenKind(Punctuation::quote(std::nullopt)));
    // NaN is unequal to itself under the floating-point ==, so number equality has to treat two
    // NaN values as equal for this to hold.
    EXPECT_EQ(TokenKind(Number{NAN, 0, 10, {}}), TokenKind(Number{NAN, 0, 10, {}}));
    EXPECT_EQ(TokenKind(TokenKind::Opaque{}), TokenKind(TokenKind::Opaque{}));
    EXPECT_EQ(TokenKind(TokenKind::Bracketed{}).index(), 11u);
    EXPECT_EQ(TokenKind(TokenKind::Decade{}).index(), 2u);
}

TEST(TokenKind, KindPredicates) {
    struct Row {
        TokenKind kind;
        bool word_like, terminator, chunk_end;
    };
    // The sentence terminators listed here also end a chunk, while comma, colon, semicolon and
    // quote end only the chunk. A URL is not word-like, although an email address and a hostname
    // are.
    const Row rows[] = {
        {TokenKind::Word{}, true, false, false},
        {TokenKind::Decade{}, true, false, false},
        {Number{1, 0, 10, {}}, true, false, false},
        {TokenKind::EmailAddress{}, true, false, false},
        {TokenKind::Hostname{}, true, false, false},
        {TokenKind::Url{}, false, false, false},
        {TokenKind::Space{1}, false, false, false},
        {TokenKind::ParagraphBreak{}, false, true, true},
        {Punctuation(Punctuation::Period), false, true, true},
        {Punctuation(Punctuation::Exclamation), false, true, true},
        {Punctuation(Punctuation::QuestionMark), false, true, true},
        {Punctuation(Punctuation::Comma), false, false, true},
        {Punctuation(Punctuation::Colon), false, false, true},
        {Punctuation(Punctuation::Semicolon), false, false, true},
        {Punctuation::quote(std::nullopt), false, false, true},
        {Punctuation(Punctuation::Ellipsis), false, false, false},
        {Punctuation(Punctuation::Hyphen), false, false, false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.kind.is_word_like(), r.word_like) << r.kind.index();
        EXPECT_EQ(r.kind.is_sentence_terminator(), r.terminator) << r.kind.index();
        EXPECT_EQ(r.kind.is_chunk_terminator(), r.chunk_end) << r.kind.index();
    }
    // Only the word without metadata counts as out of vocabulary; a number has no word metadata
    // either, but is not a word.
    EXPECT_TRUE(TokenKind(TokenKind::Word{}).is_oov());
    EXPECT_FALSE(TokenKind(TokenKind::Word{noun({})}).is_oov());
    EXPECT_FALSE(TokenKind(Number{1, 0, 10, {}}).is_oov());
}

TEST(TokenKind, WordClassPredicates) {
    // Takes the metadata by value, so a record can be changed between checks without touching
    // kinds already made.
    auto word = [](DictWordMetadata m) { return TokenKind(TokenKind::Word{m}); };

    DictWordMetadata verb;
    verb.verb = VerbData{};
    EXPECT_TRUE(word(verb).is_verb_lemma());  // no form flags at all
    verb.verb->verb_form = VerbFormFlags();
    EXPECT_TRUE(word(verb).is_verb_lemma());  // empty form flags
    // With two form flags set, each form predicate must test its own bit; comparing the whole set
    // with one flag would fail.
    verb.verb->verb_form = VerbFormFlags::PRETERITE | VerbFormFlags::PAST_PARTICIPLE;
    EXPECT_FALSE(word(verb).is_verb_lemma());
    EXPECT_TRUE(word(verb).is_verb_simple_past_form());
    EXPECT_TRUE(word(verb).is_verb_past_participle_form());
    EXPECT_FALSE(word(verb).is_verb_progressive_form());

    EXPECT_TRUE(word(noun({})).is_singular_nominal());  // a noun not said to be plural
    EXPECT_TRUE(word(noun({})).is_non_plural_nominal());
    EXPECT_FALSE(word(noun({.is_plural = true})).is_singular_nominal());
    EXPECT_TRUE(word(noun({.is_plural = true})).is_plural_nominal());
    EXPECT_FALSE(word(noun({})).is_proper_noun());

    DictWordMetadata they;
    they.pronoun = PronounData{};
    they.pronoun->person = Person::Third;
    they.pronoun->is_plural = true;
    they.pronoun->is_subject = true;
    EXPECT_TRUE(word(they).is_third_person_plural_pronoun());
    EXPECT_FALSE(word(they).is_third_person_singular_pronoun());
    EXPECT_TRUE(word(they).is_subject_pronoun());
    EXPECT_FALSE(word(they).is_object_pronoun());
    EXPECT_TRUE(word(they).is_nominal());
    EXPECT_FALSE(word(they).is_non_plural_nominal());

    DictWordMetadata a;
    a.determiner = DeterminerData{};
    EXPECT_TRUE(word(a).is_likely_homograph());  // a determiner counts two
    DictWordMetadata run;
    run.verb = VerbData{};
    EXPECT_FALSE(word(run).is_likely_homograph());
    run.noun = NounData{};
    // Verb plus noun makes two word classes, where the verb alone was one.
    EXPECT_TRUE(word(run).is_likely_homograph());
    DictWordMetadata in;
    in.preposition = true;
    EXPECT_TRUE(word(in).is_preposition());
    EXPECT_FALSE(word(in).is_likely_homograph());

    TokenKind unknown = TokenKind::Word{};
    EXPECT_FALSE(unknown.is_noun());
    // A missing form counts as a lemma only when there is verb data; here there is none.
    EXPECT_FALSE(unknown.is_verb_lemma());
    EXPECT_FALSE(TokenKind(Number{1, 0, 10, {}}).is_nominal());
}

}  // namespace
}  // namespace lexoran_core
