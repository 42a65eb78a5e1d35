// Over a long unit the walking expressions (repetitions, whitespace runs, the end anchor, the
// noun-phrase walk) answer from the driver's memo: at every cursor, in any order, the answer
// must be the one a fresh walk gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "expr_support.h"
#include "rule_harness.h"
#include "text/expr/anchors.h"
#include "text/expr/repeating.h"
#include "text/expr/sequence_expr.h"
#include "text/expr/unit_memo.h"
#include "text/patterns/nominal_phrase.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/word.h"

namespace lexoran_core {
namespace {

using expr::SequenceExpr;
using expr::UnitMemo;

// Checks that expressions give the same answers with a memo of the unit as without one. A table of
// expression factories is crossed with long texts, and for each pair answers() runs the expression
// at every cursor: once without a memo, then with one active, front to back and back to front.
// run() is not handed the memo, so it can only be found through the active state, and the last
// test fixes for which tokens and for how long that lookup succeeds.
struct MemoCase {
    const char* name;
    // A factory and not a finished expression: each text gets a newly built one, so nothing an
    // expression might keep passes from one text to the next.
    std::function<expr::BoxedExpr()> make;
};

expr::BoxedExpr repeated(expr::BoxedExpr inner, std::size_t required) {
    return expr::boxed(expr::Repeating(std::move(inner), required));
}

// The required counts range from 0 to 4, because a remembered run must still be judged from each
// cursor. If four matches follow one another and three are required, the first two cursors succeed
// and the last two fail, although all four lie in the same run.
const MemoCase kMemoCases[] = {
    {"one or more words, each with its whitespace",
     [] { return repeated(expr::boxed(SequenceExpr().then_any_word().then_whitespace()), 1); }},
    {"three or more hyphens", [] { return repeated(expr::boxed(SequenceExpr().then_hyphen()), 3); }},
    {"zero or more of \"very\" and a space",
     [] { return repeated(expr::boxed(SequenceExpr().then(patterns::Word("very")).then_whitespace()), 0); }},
    {"a repetition inside a repetition",
     [] {
         // The inner repetition takes a run of hyphens, the outer one needs two such runs with
         // their whitespace. Both walk the same tokens, so their remembered answers must not be
         // mixed up.
         auto hyphens = SequenceExpr().then(expr::Repeating(expr::boxed(SequenceExpr().then_hyphen()), 1));
         return repeated(expr::boxed(std::move(hyphens).then_whitespace()), 2);
     }},
    {"a repetition ended by an empty match",
     [] { return repeated(expr::boxed(SequenceExpr().then_optional(patterns::Word("very"))), 4); }},
    {"a word, repeated words, then a word",
     [] {
         // "end" is itself a word, so the repetition can take it before the final literal is
         // tried. The expected answer is whatever the fresh walk gives.
         return expr::boxed(SequenceExpr()
                                .then_any_word()
                                .then(expr::Repeating(expr::boxed(SequenceExpr().then_whitespace().then_any_word()), 1))
                                .then_whitespace()
                                .then(patterns::Word("end")));
     }},
    {"whitespace", [] { return expr::boxed(patterns::WhitespacePattern()); }},
    {"whitespace to the end", [] { return expr::boxed(SequenceExpr().then_whitespace().then(expr::AnchorEnd())); }},
    {"the end", [] { return expr::boxed(expr::AnchorEnd()); }},
    {"a noun phrase", [] { return expr::boxed(patterns::NominalPhrase()); }},
};

// Texts with runs of what the cases walk over, far longer than a walk that is remembered.
const char* const kTexts[] = {
    "very very very very very very very very very very very very very very very very very very very very "
    "very very very very very very very very very very very very good end",
    "-- --- - ---- -- --- - ---- -- --- - ---- -- --- - ---- -- --- - ---- -- --- - ---- -- --- - ---- "
    "-- --- - ---- -- --- - ---- -- --- - ---- end ---------------------------------------- end",
    "a \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n \n b",
    "the big old the big old the big old the big old the big old the big old the big old the big old "
    "the big old the big old the big old house end   ",
    "one two, three - four -- five \n six very very seven --- eight the big dog nine ten eleven twelve "
    "thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty end \n \n",
};

// The answer at every cursor, taken in the given order, with a memo of the unit or without one.
std::vector<std::optional<Span>> answers(const expr::Expr& e, const Document& document,
                                         const std::vector<std::size_t>& order, bool remembered) {
    const Tokens tokens = document.tokens();
    // Each call makes its own memo, so the backward pass cannot profit from answers stored by the
    // forward pass.
    UnitMemo memo(tokens, document.source());
    // The optional leaves the memo inactive for the fresh run. Declared after the memo, the guard
    // is destroyed before it on return.
    std::optional<UnitMemo::Active> active;
    if (remembered) active.emplace(memo);
    // One slot more than there are tokens, because the cursor just past the last token is asked
    // too.
    std::vector<std::optional<Span>> out(tokens.size() + 1);
    // Results are stored by cursor, not by order of asking, so forward and backward runs can be
    // compared directly.
    for (std::size_t cursor : order) out[cursor] = e.run(cursor, tokens, document.source());
    return out;
}

TEST(RememberedWalks, AnswerAtEveryCursorAsAFreshWalkDoes) {
    for (const char* text : kTexts) {
        const Document document = testing::Lexicon::real().parse(text);
        // Guards the test itself: with a text too short for long walks, the comparisons below
        // could pass without the memo being used.
        ASSERT_GT(document.tokens().size(), 2 * UnitMemo::kLongWalk) << text;
        std::vector<std::size_t> forward(document.tokens().size() + 1);
        std::iota(forward.begin(), forward.end(), 0);
        // Asking from the end first means that a run is met at its last cursor before its first,
        // the reverse of a normal scan.
        const std::vector<std::size_t> backward(forward.rbegin(), forward.rend());
        for (const MemoCase& c : kMemoCases) {
            SCOPED_TRACE(std::string(c.name) + " over " + std::string(text).substr(0, 40));
            const expr::BoxedExpr e = c.make();
            const auto fresh = answers(*e, document, forward, false);
            EXPECT_EQ(answers(*e, document, forward, true), fresh);
            EXPECT_EQ(answers(*e, document, backward, true), fresh);
        }
    }
}

TEST(RememberedWalks, AreUsedOnlyForTheDriversOwnUnit) {
    const Document document = testing::Lexicon::real().parse(kTexts[2]);
    const Tokens tokens = document.tokens();
    UnitMemo memo(tokens, document.source());
    // Building a memo is not enough; it is found only while an Active guard for it exists.
    EXPECT_EQ(UnitMemo::of(tokens, document.source()), nullptr);
    {
        UnitMemo::Active active(memo);
        EXPECT_EQ(UnitMemo::of(tokens, document.source()), &memo);
        // Cursors count from the start of the token list, so cursor 0 of this shorter list is
        // cursor 1 of the unit, and shared answers would be wrong.
        EXPECT_EQ(UnitMemo::of(tokens.subspan(1), document.source()), nullptr);
        UnitMemo inner(tokens.subspan(1), document.source());
        {
            UnitMemo::Active nested(inner);
            EXPECT_EQ(UnitMemo::of(tokens.subspan(1), document.source()), &inner);
            // The nested guard hides the outer memo completely; there is no fallback to it, even
            // for the outer unit's own tokens.
            EXPECT_EQ(UnitMemo::of(tokens, document.source()), nullptr);
        }
        // Leaving the inner scope brings the outer memo back instead of clearing the active one.
        EXPECT_EQ(UnitMemo::of(tokens, document.source()), &memo);
    }
    EXPECT_EQ(UnitMemo::of(tokens, document.source()), nullptr);
}

}  // namespace
}  // namespace lexoran_core
