// The general sequence builders, and what never backtracking means for each of them. Token
// indices count whitespace: "very good" is very(0) space(1) good(2).
#include <gtest/gtest.h>

#include "expr_support.h"
#include "text/expr/sequence_expr.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/word.h"

namespace lexoran_core {
namespace {

using expr::SequenceExpr;
using patterns::Word;
using testing::plain;
using testing::run_at;

using testing::kNone;

// A sequence of one step, returned by value so that callers can go on chaining:
// `word("very").then_whitespace()` has two steps.
SequenceExpr word(std::string_view w) { return SequenceExpr().then(Word(w)); }

TEST(SequenceBuilders, WordSeqPutsWhitespaceBetweenWords) {
    auto a_lot_of = SequenceExpr().then_word_seq({"a", "lot", "of"});
    // Three words and the two whitespace steps between them: n words make 2n - 1 steps, with none
    // before the first or after the last.
    EXPECT_EQ(a_lot_of.step_count(), 5u);
    struct Row {
        const char* text;
        std::optional<Span> match;
    };
    // Span ends are exclusive, so (0, 5) covers tokens 0 to 4. The doubled space and the newline
    // each fill one whitespace step. In "a lot, of" the comma stands at token 3, where whitespace
    // is due, and "a lot" runs out of tokens after the third step.
    const Row rows[] = {
        {"a lot of", Span(0, 5)}, {"A lot of", Span(0, 5)}, {"a  lot\nof", Span(0, 5)},
        {"a lot, of", kNone},     {"a-lot-of", kNone},      {"a lot", kNone},
    };
    for (const auto& row : rows) EXPECT_EQ(run_at(a_lot_of, plain(row.text), 0), row.match) << row.text;

    // An empty list leaves the sequence as it was; no steps match empty anywhere, the end included.
    auto none = SequenceExpr().then_word_seq({});
    EXPECT_EQ(none.step_count(), 0u);
    // "a b" has three tokens, so 3 is one past the last. The result is an empty span, which is a
    // match and differs from `kNone`.
    EXPECT_EQ(run_at(none, plain("a b"), 3), Span(3, 3));
    // Still one step: no stray whitespace step is left behind "a" when there is no word to follow
    // it.
    EXPECT_EQ(SequenceExpr().then(Word("a")).then_word_seq({}).step_count(), 1u);
}

TEST(SequenceBuilders, AnOptionalStepIsNeverGivenBack) {
    // The space belongs to the optional part, so both go or stay together. On "very good" the
    // option takes tokens 0 and 1 and "good" is found at 2; on "good" it takes nothing and "good"
    // is found at 0.
    auto very_spaced_good = SequenceExpr().then_optional(word("very").then_whitespace()).then(Word("good"));
    EXPECT_EQ(run_at(very_spaced_good, plain("good"), 0), Span(0, 1));
    EXPECT_EQ(run_at(very_spaced_good, plain("very good"), 0), Span(0, 3));

    // Without the whitespace inside the optional step the space stands where "good" must.
    auto very_good = SequenceExpr().then_optional(word("very")).then(Word("good"));
    EXPECT_EQ(run_at(very_good, plain("good"), 0), Span(0, 1));
    // The option has taken token 0, so `Word("good")` is tried at token 1, the space, and the
    // whole sequence fails.
    EXPECT_EQ(run_at(very_good, plain("very good"), 0), kNone);

    // The optional step takes the only "very" and the required one finds nothing.
    auto very_very = SequenceExpr().then_optional(word("very")).then(Word("very"));
    // A backtracking matcher would drop the option and return (0, 1) here.
    EXPECT_EQ(run_at(very_very, plain("very"), 0), kNone);
}

TEST(SequenceBuilders, AnyOfTakesTheFirstAlternativeLongestOfTheLongest) {
    auto doc = plain("a lot of");
    // Tokens are a(0) space(1) lot(2) space(3) of(4). The first alternative matches at once, so "a
    // lot" is not tried: whitespace takes token 1, "of" meets "lot" at token 2, and the sequence
    // fails. With `then_any_of`, an alternative that begins with another one must be listed before
    // it.
    auto first = SequenceExpr()
                     .then_any_of(word("a"), SequenceExpr().then_word_seq({"a", "lot"}))
                     .then_whitespace()
                     .then(Word("of"));
    EXPECT_EQ(run_at(first, doc, 0), kNone);
    // Same alternatives in the same order, but the three-token match beats the one-token match.
    // The whitespace step then starts at token 3 and "of" is found at 4.
    auto longest = SequenceExpr()
                       .then_longest_of(word("a"), SequenceExpr().then_word_seq({"a", "lot"}))
                       .then_whitespace()
                       .then(Word("of"));
    EXPECT_EQ(run_at(longest, doc, 0), Span(0, 5));
}

TEST(SequenceBuilders, RepetitionIsGreedy) {
    auto doc = plain("very very good");
    auto spaced = SequenceExpr().then_zero_or_more_spaced(word("very"));
    // Tokens are very(0) space(1) very(2) space(3) good(4). Whitespace is taken only between two
    // repeats, so the match ends before the space at token 3.
    EXPECT_EQ(run_at(spaced, doc, 0), Span(0, 3));
    EXPECT_EQ(run_at(spaced, doc, 2), Span(2, 3));
    // With no "very" at the start the answer is `kNone`, whereas `then_zero_or_more` lets the
    // sequence go on from the same token, as the check at token 4 further down shows.
    EXPECT_EQ(run_at(spaced, doc, 4), kNone);
    // The space at token 3 is still there for the next step, which is why the explicit whitespace
    // step is needed before "good".
    EXPECT_EQ(run_at(SequenceExpr().then_zero_or_more_spaced(word("very")).then_whitespace().then(Word("good")),
                     doc, 0),
              Span(0, 5));

    auto one_or_more = SequenceExpr().then_one_or_more(word("very").then_whitespace());
    // Here the space is part of the repeated unit, so the match runs through token 3 and ends at
    // 4, one further than the spaced form.
    EXPECT_EQ(run_at(one_or_more, doc, 0), Span(0, 4));
    EXPECT_EQ(run_at(one_or_more, doc, 4), kNone);
    auto zero_or_more = SequenceExpr().then_zero_or_more(word("very").then_whitespace()).then(Word("good"));
    EXPECT_EQ(run_at(zero_or_more, doc, 0), Span(0, 5));
    EXPECT_EQ(run_at(zero_or_more, doc, 4), Span(4, 5));
    // The repetition takes every "very " and never gives one back to a later step.
    auto greedy = SequenceExpr().then_zero_or_more(word("very").then_whitespace()).then(Word("very"));
    // The repetition takes all four tokens, leaving the last step at the end of the text.
    EXPECT_EQ(run_at(greedy, plain("very very "), 0), kNone);
}

TEST(SequenceBuilders, UnlessTakesAnyOneTokenWhereItsExpressionFails) {
    // The inner expression only decides; the step itself is one token wide. In the(0) ,(1)
    // space(2) a(3), punctuation and whitespace count as tokens like any word.
    auto not_the = SequenceExpr().then_unless(Word("the"));
    auto doc = plain("the, a");
    EXPECT_EQ(run_at(not_the, doc, 0), kNone);
    EXPECT_EQ(run_at(not_the, doc, 1), Span(1, 2));
    EXPECT_EQ(run_at(not_the, doc, 2), Span(2, 3));
    EXPECT_EQ(run_at(not_the, doc, 3), Span(3, 4));
    // Past the last token "the" fails too, but there is no token to take, so the step fails
    // instead of matching empty.
    EXPECT_EQ(run_at(not_the, doc, 4), kNone);
}

TEST(SequenceBuilders, SeqAppendsTheStepsFlat) {
    auto joined = word("a").then_seq(SequenceExpr().then_whitespace().then(Word("lot")));
    // Three steps, not two: the appended sequence is not nested as a single step.
    EXPECT_EQ(joined.step_count(), 3u);
    auto appended = word("a").then_whitespace().then(Word("lot"));
    // The texts include ones that end too early or start with the wrong word, so the two sequences
    // must agree on failing as well as on matching.
    for (const char* text : {"a lot", "a  lot", "a lot of", "a", "lot"}) {
        auto doc = plain(text);
        EXPECT_EQ(run_at(joined, doc, 0), run_at(appended, doc, 0)) << text;
    }
}

TEST(SequenceBuilders, WhitespaceHyphenAndCommaSteps) {
    // a(0) space(1) newline(2) -(3) b(4) ,(5) c(6)
    auto doc = plain("a \n-b,c");
    auto either = SequenceExpr().then_whitespace_or_hyphen();
    // One whitespace step takes the space and the newline, two tokens, and stops at the hyphen:
    // the step accepts one or the other, not a mix of both.
    EXPECT_EQ(run_at(either, doc, 1), Span(1, 3));
    EXPECT_EQ(run_at(either, doc, 3), Span(3, 4));
    EXPECT_EQ(run_at(either, doc, 4), kNone);
    EXPECT_EQ(run_at(SequenceExpr().then_hyphen(), doc, 3), Span(3, 4));
    EXPECT_EQ(run_at(SequenceExpr().then_hyphen(), doc, 1), kNone);
    EXPECT_EQ(run_at(SequenceExpr().then_optional_hyphen(), doc, 3), Span(3, 4));
    // Finding no hyphen is an empty match at the same token, where `then_hyphen` gives `kNone`.
    EXPECT_EQ(run_at(SequenceExpr().then_optional_hyphen(), doc, 4), Span(4, 4));
    // From token 5 the comma is taken and the match has two tokens; from token 6 there is none to
    // take and "c" matches alone.
    EXPECT_EQ(run_at(SequenceExpr().then_optional_comma().then(Word("c")), doc, 5), Span(5, 7));
    EXPECT_EQ(run_at(SequenceExpr().then_optional_comma().then(Word("c")), doc, 6), Span(6, 7));
    EXPECT_EQ(run_at(SequenceExpr().then_optional_whitespace().then(Word("a")), doc, 0), Span(0, 1));
    EXPECT_EQ(run_at(SequenceExpr().then_whitespace(), doc, 1), Span(1, 3));
    EXPECT_EQ(run_at(SequenceExpr().then_word_set({"b", "x"}), doc, 4), Span(4, 5));
}

}  // namespace
}  // namespace lexoran_core
