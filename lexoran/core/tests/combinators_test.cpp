// The expression combinators, the sequence run and the match drivers, against token lists of
// short texts. Token indices count whitespace: "a lot of" is a(0) space(1) lot(2) space(3) of(4).
#include <gtest/gtest.h>

#include "expr_support.h"
#include "text/expr/all.h"
#include "text/expr/anchors.h"
#include "text/expr/expr_map.h"
#include "text/expr/filter.h"
#include "text/expr/owned_expr_ext.h"
#include "text/expr/sequence_expr.h"
#include "text/expr/word_expr_group.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/word.h"

namespace lexoran_core {
namespace {

using expr::All;
using expr::exprs;
using expr::Filter;
using expr::FirstMatchOf;
using expr::LongestMatchOf;
using expr::SequenceExpr;
using patterns::Word;
using testing::FixedAnswer;
using testing::plain;
using testing::run_at;

using testing::kNone;

SequenceExpr words(std::initializer_list<std::string_view> list) { return SequenceExpr().then_word_seq(list); }

TEST(SequenceRun, EmptyStepsMatchEmptyAtTheCursorAndAFailingStepFailsTheWhole) {
    auto doc = plain("a lot of");
    SequenceExpr empty;
    EXPECT_EQ(run_at(empty, doc, 2), Span(2, 2));
    EXPECT_EQ(run_at(empty, doc, 5), Span(5, 5));

    auto all_empty = SequenceExpr().then_optional(Word("zzz")).then(expr::Optional(expr::boxed(Word("yyy"))));
    EXPECT_EQ(run_at(all_empty, doc, 2), Span(2, 2));

    auto fails_late = SequenceExpr().then(Word("a")).then_whitespace().then(Word("few"));
    EXPECT_EQ(run_at(fails_late, doc, 0), kNone);
    EXPECT_EQ(run_at(words({"a", "lot", "of"}), doc, 0), Span(0, 5));
}

TEST(SequenceRun, AStepSpanBeforeThePositionWidensTheWindowAndMovesThePositionBack) {
    auto doc = plain("a lot of");
    // The second step answers [0, 1) although the position is 2 after the first step.
    auto seq = SequenceExpr().then(FixedAnswer(Span(1, 2))).then(FixedAnswer(Span(0, 1))).then(Word("a"));
    EXPECT_EQ(run_at(seq, doc, 1), Span(0, 2));
    // An empty step answer anywhere changes nothing.
    auto empty_elsewhere = SequenceExpr().then(FixedAnswer(Span(4, 4))).then(Word("lot"));
    EXPECT_EQ(run_at(empty_elsewhere, doc, 2), Span(2, 3));
}

TEST(FirstMatchOf, TakesTheFirstAlternativeThatMatches) {
    auto doc = plain("a lot of");
    FirstMatchOf first(exprs(Word("a"), words({"a", "lot"})));
    EXPECT_EQ(run_at(first, doc, 0), Span(0, 1));
    EXPECT_EQ(run_at(FirstMatchOf(exprs(Word("x"), words({"a", "lot"}))), doc, 0), Span(0, 3));
    EXPECT_EQ(run_at(FirstMatchOf(), doc, 0), kNone);
}

TEST(LongestMatchOf, LongestWinsAndTiesGoToTheLaterAlternative) {
    auto doc = plain("a lot of things");
    EXPECT_EQ(run_at(LongestMatchOf(exprs(FixedAnswer(Span(0, 2)), FixedAnswer(Span(0, 2)))), doc, 0), Span(0, 2));
    EXPECT_EQ(run_at(LongestMatchOf(exprs(FixedAnswer(Span(0, 2)), FixedAnswer(Span(0, 3)))), doc, 0), Span(0, 3));
    EXPECT_EQ(run_at(LongestMatchOf(exprs(FixedAnswer(Span(0, 2)), FixedAnswer(Span(3, 5)))), doc, 0), Span(3, 5));
    EXPECT_EQ(run_at(LongestMatchOf(exprs(FixedAnswer(Span(0, 3)), FixedAnswer(Span(3, 5)))), doc, 0), Span(0, 3));
    EXPECT_EQ(run_at(LongestMatchOf(exprs(FixedAnswer(kNone), FixedAnswer(Span(1, 2)))), doc, 0), Span(1, 2));
    EXPECT_EQ(run_at(LongestMatchOf(), doc, 0), kNone);
}

// A choice of many phrases runs at a word only the alternatives whose first words hold it (folded:
// any case, typographic marks as ASCII), and those that can start anywhere, in their own order.
TEST(ChoiceOfManyPhrases, AlternativesFiledByFirstWordKeepTheirOrderAmongTheOthers) {
    auto doc = plain("THE lot don\u2019t things");  // THE(0) lot(2) don't(4) things(6)
    auto longest = LongestMatchOf(exprs(Word("x"), Word("y"), FixedAnswer(Span(1, 2)), Word("z"),
                                        words({"the", "lot"}), Word("don't"), FixedAnswer(Span(6, 7), 6)));
    auto first = FirstMatchOf(exprs(Word("x"), Word("y"), Word("z"), FixedAnswer(kNone), words({"the", "lot"}),
                                    Word("don't"), FixedAnswer(Span(1, 2)), Word("the")));
    struct Case {
        std::size_t cursor;
        std::optional<Span> longest, first;
    };
    const Case cases[] = {
        {0, Span(0, 3), Span(0, 3)},
        // A filed word after an anywhere answer of the same length wins the tie as the later one.
        {4, Span(4, 5), Span(4, 5)},
        // No alternative is filed under "lot", a space or "things" (longer than any filed word), nor
        // at the end: the anywhere ones answer.
        {1, Span(1, 2), Span(1, 2)},
        {2, Span(1, 2), Span(1, 2)},
        {6, Span(6, 7), Span(1, 2)},
        {7, Span(1, 2), Span(1, 2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run_at(longest, doc, c.cursor), c.longest) << c.cursor;
        EXPECT_EQ(run_at(first, doc, c.cursor), c.first) << c.cursor;
    }
}

TEST(All, LongestPartWinsEarliestOnTiesAndAnyFailingPartFails) {
    auto doc = plain("a lot of");
    EXPECT_EQ(run_at(All(exprs(Word("a"), words({"a", "lot"}))), doc, 0), Span(0, 3));
    EXPECT_EQ(run_at(All(exprs(FixedAnswer(Span(0, 2)), FixedAnswer(Span(1, 3)))), doc, 0), Span(0, 2));
    EXPECT_EQ(run_at(All(exprs(Word("a"), Word("lot"))), doc, 0), kNone);
    EXPECT_EQ(run_at(All(), doc, 0), kNone);
    All added;
    added.add(expr::boxed(Word("a"))).add(expr::boxed(words({"a", "lot", "of"})));
    EXPECT_EQ(run_at(added, doc, 0), Span(0, 5));
}

TEST(OwnedExprExt, ButNotExcludesWhereTheConditionMatches) {
    auto a_but_not_a_lot = expr::but_not(Word("a"), words({"a", "lot"}));
    EXPECT_EQ(run_at(a_but_not_a_lot, plain("a lot of"), 0), kNone);
    EXPECT_EQ(run_at(a_but_not_a_lot, plain("a few"), 0), Span(0, 1));

    // A receiver that matched empty gives the one token at the cursor; none at the end.
    auto empty_receiver = expr::but_not(SequenceExpr(), Word("lot"));
    EXPECT_EQ(run_at(empty_receiver, plain("a few"), 0), Span(0, 1));
    EXPECT_EQ(run_at(empty_receiver, plain("a few"), 3), kNone);
}

TEST(OwnedExprExt, OrNestsRatherThanAppends) {
    auto doc = plain("a lot");
    auto either = expr::or_(expr::or_(Word("x"), Word("y")), Word("a"));
    EXPECT_EQ(run_at(either, doc, 0), Span(0, 1));
    EXPECT_EQ(run_at(expr::or_longest(Word("a"), words({"a", "lot"})), doc, 0), Span(0, 3));
    EXPECT_EQ(run_at(expr::and_(Word("a"), words({"a", "lot"})), doc, 0), Span(0, 3));
}

TEST(Optional, MatchesEmptyWhenTheInnerFailsIncludingAtTheEnd) {
    auto doc = plain("a lot");
    expr::Optional maybe_lot(expr::boxed(Word("lot")));
    EXPECT_EQ(run_at(maybe_lot, doc, 2), Span(2, 3));
    EXPECT_EQ(run_at(maybe_lot, doc, 0), Span(0, 0));
    EXPECT_EQ(run_at(maybe_lot, doc, 3), Span(3, 3));
}

TEST(Anchors, StartIsTheFirstWordLikeTokenAndEndTheLastNonWhitespace) {
    expr::AnchorStart start;
    auto quoted = plain("\"Hello there");
    EXPECT_EQ(run_at(start, quoted, 0), kNone);
    EXPECT_EQ(run_at(start, quoted, 1), Span(1, 1));
    EXPECT_EQ(run_at(start, quoted, 3), kNone) << "a word-like token after the first";
    EXPECT_EQ(run_at(start, quoted, 4), kNone) << "the end of the list";
    EXPECT_EQ(run_at(start, plain(", ."), 0), kNone);
    EXPECT_EQ(run_at(start, plain(", . hi"), 4), Span(4, 4)) << "after tokens that are not word-like";

    expr::AnchorEnd end;
    auto word_period = plain("Hello.");
    EXPECT_EQ(run_at(end, word_period, 0), kNone);
    EXPECT_EQ(run_at(end, word_period, 1), Span(1, 1));
    EXPECT_EQ(run_at(end, word_period, 2), Span(2, 2));
    auto trailing = plain("Hello.  ");
    EXPECT_EQ(run_at(end, trailing, 2), Span(2, 2));
    EXPECT_EQ(run_at(end, trailing, 3), Span(3, 3));
    EXPECT_EQ(run_at(end, plain("   "), 0), kNone);
    EXPECT_EQ(run_at(end, plain(""), 0), kNone);
    // A paragraph break counts as a last token.
    auto paragraph = plain("Hi\n\n");
    EXPECT_EQ(run_at(end, paragraph, 0), kNone);
    EXPECT_EQ(run_at(end, paragraph, 1), Span(1, 1));
}

TEST(Filter, NarrowsToTheFirstInnerMatchInAbsoluteIndices) {
    auto doc = plain("x a lot of y");
    // The outer match covers "a lot of" (tokens 2 to 6); "of" stands at relative index 4.
    Filter narrowed(exprs(words({"a", "lot", "of"}), Word("of")));
    EXPECT_EQ(run_at(narrowed, doc, 2), Span(6, 7));
    // Four tokens "a lot" + space matched, narrowed to its third, "lot".
    Filter third(exprs(words({"a", "lot"}).then_whitespace(), Word("lot")));
    EXPECT_EQ(run_at(third, doc, 2), Span(4, 5));
    // Narrowing twice: to "lot of", then to the space inside it.
    Filter twice(exprs(words({"a", "lot", "of"}), words({"lot", "of"}), patterns::WhitespacePattern()));
    EXPECT_EQ(run_at(twice, doc, 2), Span(5, 6));
}

TEST(Filter, FailsWhenAnyStageFindsNothing) {
    auto doc = plain("x a lot of y");
    EXPECT_EQ(run_at(Filter(exprs(words({"a", "lot"}), Word("of"))), doc, 2), kNone);
    EXPECT_EQ(run_at(Filter(exprs(Word("zzz"), Word("a"))), doc, 2), kNone);
    // An empty current match cannot be narrowed.
    EXPECT_EQ(run_at(Filter(exprs(SequenceExpr(), expr::AnchorEnd())), doc, 2), kNone);
    EXPECT_EQ(run_at(Filter(exprs(Word("a"))), doc, 2), Span(2, 3));
    EXPECT_EQ(run_at(Filter({}), doc, 2), kNone);
}

TEST(UnlessStep, AnyOneTokenWhereTheConditionFails) {
    auto doc = plain("the, a");
    expr::UnlessStep not_the(expr::boxed(Word("the")));
    EXPECT_EQ(run_at(not_the, doc, 0), kNone);
    EXPECT_EQ(run_at(not_the, doc, 1), Span(1, 2));
    EXPECT_EQ(run_at(not_the, doc, 2), Span(2, 3));
    EXPECT_EQ(run_at(not_the, doc, 3), Span(3, 4));
    EXPECT_EQ(run_at(not_the, doc, 4), kNone);
    // An empty match of the condition counts as a match.
    EXPECT_EQ(run_at(expr::UnlessStep(expr::boxed(SequenceExpr())), doc, 1), kNone);
}

TEST(Repeating, GreedyWithARequiredCount) {
    auto doc = plain("very very good");
    auto very_space = [] { return SequenceExpr().then(Word("very")).then_whitespace(); };
    EXPECT_EQ(run_at(expr::Repeating(expr::boxed(very_space()), 1), doc, 0), Span(0, 4));
    EXPECT_EQ(run_at(expr::Repeating(expr::boxed(very_space()), 2), doc, 0), Span(0, 4));
    EXPECT_EQ(run_at(expr::Repeating(expr::boxed(very_space()), 3), doc, 0), kNone);
    EXPECT_EQ(run_at(expr::Repeating(expr::boxed(very_space()), 0), doc, 4), Span(4, 4));
    EXPECT_EQ(run_at(expr::Repeating(expr::boxed(very_space()), 1), doc, 4), kNone);
    // An empty inner match ends the repetition with what was covered, whatever the count.
    EXPECT_EQ(run_at(expr::Repeating(expr::boxed(SequenceExpr()), 5), doc, 0), Span(0, 0));
}

TEST(MatchDrivers, ReportNonOverlappingMatchesInCursorOrder) {
    auto doc = plain("one two three");
    auto pair = SequenceExpr().then_any_word().then_whitespace().then_any_word();
    EXPECT_EQ(testing::all_matches(pair, doc), (std::vector<Span>{Span(0, 3)}));

    // Every cursor is tried; an expression that can match empty reports empty spans where
    // nothing longer was reported.
    auto maybe_two = SequenceExpr().then_optional(Word("two"));
    EXPECT_EQ(testing::all_matches(maybe_two, doc),
              (std::vector<Span>{Span(0, 0), Span(1, 1), Span(2, 3), Span(3, 3), Span(4, 4)}));

    // The cursor equal to the token count is never tried.
    EXPECT_TRUE(testing::all_matches(SequenceExpr(), plain("")).empty());
    EXPECT_TRUE(testing::all_matches(expr::Optional(expr::boxed(Word("a"))), plain("")).empty());

    // A match that starts before its cursor is still reported when it does not overlap.
    FixedAnswer behind(Span(1, 2), 3);
    EXPECT_EQ(testing::all_matches(behind, doc), (std::vector<Span>{Span(1, 2)}));
    // One that overlaps the last reported match is dropped.
    FixedAnswer always_first(Span(0, 2));
    EXPECT_EQ(testing::all_matches(always_first, doc), (std::vector<Span>{Span(0, 2)}));
}

TEST(WordExprGroup, OneLookupByExactCharacters) {
    expr::WordExprGroup group;
    group.add("a", words({"a", "lot"}));
    group.add("a", words({"a", "few"}));
    group.add_word("Paris");
    auto doc = plain("a few A lot Paris paris");
    EXPECT_EQ(run_at(group, doc, 0), Span(0, 3));
    EXPECT_EQ(run_at(group, doc, 4), kNone);  // "A" is not filed under "a"
    EXPECT_EQ(run_at(group, doc, 8), Span(8, 9));
    EXPECT_EQ(run_at(group, doc, 10), kNone);
    EXPECT_EQ(run_at(group, doc, 1), kNone);  // not a word
    EXPECT_EQ(run_at(group, doc, doc.tokens().size()), kNone);
}

TEST(ExprMap, FirstRowDecidesSpanAndValue) {
    expr::ExprMap<int> map;
    map.insert(words({"a", "lot"}), 1);
    map.insert(words({"a", "lot", "of"}), 2);
    map.insert(Word("of"), 3);
    auto doc = plain("a lot of");
    EXPECT_EQ(run_at(map, doc, 0), Span(0, 3));
    ASSERT_NE(map.lookup(0, doc.tokens(), doc.source()), nullptr);
    EXPECT_EQ(*map.lookup(0, doc.tokens(), doc.source()), 1);
    EXPECT_EQ(*map.lookup(4, doc.tokens(), doc.source()), 3);
    EXPECT_EQ(map.lookup(1, doc.tokens(), doc.source()), nullptr);
    EXPECT_EQ(run_at(map, doc, 1), kNone);
}

TEST(SharedParts, OneInstanceServesEveryHolder) {
    auto shared = std::make_shared<SequenceExpr>(words({"a", "lot"}));
    auto first = SequenceExpr().then(shared).then_whitespace().then(Word("of"));
    auto second = SequenceExpr().then(Word("x")).then_whitespace().then(shared);
    EXPECT_EQ(shared.use_count(), 3);
    EXPECT_EQ(run_at(first, plain("a lot of"), 0), Span(0, 5));
    EXPECT_EQ(run_at(second, plain("x a lot"), 0), Span(0, 5));
}

}  // namespace
}  // namespace lexoran_core
