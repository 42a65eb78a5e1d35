// The words an expression can start with: what each kind of expression reports, and that no
// expression ever matches at a token outside what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "expr_support.h"
#include "text/expr/all.h"
#include "text/expr/anchors.h"
#include "text/expr/expr_map.h"
#include "text/expr/filter.h"
#include "text/expr/fixed_phrase.h"
#include "text/expr/owned_expr_ext.h"
#include "text/expr/phrase_exprs.h"
#include "text/expr/sequence_expr.h"
#include "text/expr/unless_step.h"
#include "text/expr/word_expr_group.h"
#include "text/patterns/fixed_word_sets.h"
#include "text/patterns/modal_verb.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/word.h"
#include "text/patterns/word_set.h"

namespace lexoran_core {
namespace {

using expr::BoxedExpr;
using expr::boxed;
using expr::exprs;
using expr::SequenceExpr;
using patterns::Word;
using patterns::WordCase;
using patterns::WordSet;
using Words = std::optional<std::vector<std::string>>;

// One row of the tables for first_words and key_words. `expected` has three meanings: nullopt for
// no limit known, an empty list for an expression that matches nowhere, and otherwise the exact
// words in sorted order.
struct FirstWordsRow {
    const char* what;
    BoxedExpr expression;
    Words expected;  // none: anywhere
};

// Keeps the order of the words, so comparing the result with a row also checks that the report is
// sorted and free of duplicates.
std::vector<std::string> utf8(const expr::FirstWords& words) {
    std::vector<std::string> out;
    for (const auto& word : words) out.push_back(common::utf8::encode(word));
    return out;
}

std::vector<FirstWordsRow> rows() {
    std::vector<FirstWordsRow> out;
    auto add = [&](const char* what, BoxedExpr e, Words expected) {
        out.push_back(FirstWordsRow{what, std::move(e), std::move(expected)});
    };
    // A bare predicate used as an expression. It can say yes to any word but cannot name one, so
    // it stands for an open part in the rows below.
    auto any_word = [](const Token& t, std::u32string_view) { return t.kind.is_word(); };
    // Reports are folded to lower case even when the match is case-sensitive. Reporting more than
    // can match is allowed; leaving out a word that can match is not.
    add("word in capitals, case-sensitive", boxed(Word("Dr", WordCase::CaseSensitive)), {{"dr"}});
    // Folding turns the curly apostrophe into a straight one and makes "do" and "DO" the same
    // word, so three entries come out as two.
    add("word set with a typographic apostrophe",
        boxed(WordSet({"Don\u2019t", "do", "DO"})), {{"do", "don't"}});
    add("sequence: its first step", boxed(SequenceExpr().then_word_seq({"take", "a", "look"})), {{"take"}});
    add("sequence starting anywhere", boxed(SequenceExpr().then_any_word().then(Word("look"))), std::nullopt);
    add("empty sequence", boxed(SequenceExpr()), std::nullopt);
    add("fixed phrase with punctuation", boxed(expr::FixedPhrase::from_phrase_text("Dr. Who")), {{"dr"}});
    add("fixed phrase starting with a number", boxed(expr::FixedPhrase::from_phrase_text("3 times")), std::nullopt);
    // Alternatives give the union: "in" joined with "on" and "in" is {"in", "on"}, with the shared
    // word listed once.
    add("first match of words", boxed(expr::FirstMatchOf(exprs(Word("in"), WordSet({"on", "in"})))),
        {{"in", "on"}});
    // One alternative that can start at any word opens the whole expression, since the known words
    // of the other no longer bound where a match starts.
    add("first match with one open alternative", boxed(expr::or_(Word("in"), any_word)), std::nullopt);
    // With no alternatives the union is empty. That is a firm answer, an empty list, and must not
    // be confused with nullopt, which means the expression may start anywhere.
    add("no alternatives: never matches", boxed(expr::FirstMatchOf()), {{}});
    add("longest match of phrases",
        boxed(expr::LongestMatchOf(exprs(SequenceExpr::fixed_phrase("make due"), SequenceExpr::fixed_phrase("Hey")))),
        {{"hey", "make"}});
    // All parts must match at the same cursor, so the sets intersect: {a, an, the} and {an, the,
    // this} leave {an, the}.
    add("all: the common words", boxed(expr::and_(WordSet({"a", "an", "the"}), WordSet({"an", "the", "this"}))),
        {{"an", "the"}});
    // An open part sets no limit but lifts none either, so the word known from the other part
    // still holds.
    add("all: the part that knows", boxed(expr::and_(any_word, Word("so"))), {{"so"}});
    // "it" stays in the report although the exception rules it out as a match. The exception is
    // not subtracted, which leaves the report too wide but never too narrow.
    add("but not", boxed(expr::but_not(WordSet({"it", "he"}), Word("it"))), {{"he", "it"}});
    // The first expression decides where the match starts. "unique" is looked for within that
    // match, so it is no starting word.
    add("filter: the outer match",
        boxed(expr::Filter(exprs(SequenceExpr().then_word_seq({"very", "unique"}), Word("unique")))), {{"very"}});
    add("one or more", boxed(SequenceExpr().then_one_or_more(Word("very"))), {{"very"}});
    // Zero repetitions also satisfy this step, so a match need not start with "very".
    add("zero or more", boxed(SequenceExpr().then_zero_or_more(Word("very"))), std::nullopt);
    // When "very" is skipped the match starts at "big". The report does not combine the two steps
    // into {big, very}; an optional first step simply makes it open.
    add("optional first step", boxed(SequenceExpr().then_optional(Word("very")).then(Word("big"))), std::nullopt);
    // Matches where the word is absent, so "no" says nothing about where it can start.
    add("unless", boxed(expr::UnlessStep(boxed(Word("no")))), std::nullopt);
    // The first step decides, and an anchor names no word. The "so" behind it is not looked at.
    add("anchor", boxed(SequenceExpr().then(expr::AnchorStart()).then(Word("so"))), std::nullopt);
    add("whitespace", boxed(patterns::WhitespacePattern()), std::nullopt);
    add("token test", boxed(any_word), std::nullopt);
    add("forms of be", boxed(patterns::InflectionOfBe()),
        {{"am", "are", "be", "been", "being", "is", "was", "were"}});
    add("indefinite article", boxed(patterns::IndefiniteArticle()), {{"a", "an"}});
    // The shared wrapper passes on the report of the expression it holds.
    add("shared", boxed(expr::SharedExprPtr(boxed(Word("Shared")))), {{"shared"}});
    {
        // Rows of a map act as alternatives: "new" from the first phrase and "paris" from the
        // second, sorted together.
        expr::ExprMap<int> map;
        map.insert(SequenceExpr::fixed_phrase("new york"), 1);
        map.insert(Word("Paris"), 2);
        add("rows", boxed(std::move(map)), {{"new", "paris"}});
    }
    {
        // The two ways of filling a group both report a folded word: "Dog" from add_word, and
        // "cat" for an expression that starts with that word.
        expr::WordExprGroup group;
        group.add_word("Dog");
        group.add("cat", SequenceExpr().then(Word("cat")).then_whitespace().then(Word("food")));
        add("word group", boxed(std::move(group)), {{"cat", "dog"}});
    }
    return out;
}

TEST(FirstWords, EachKindOfExpressionReportsWhereItCanStart) {
    for (const FirstWordsRow& row : rows()) {
        auto words = row.expression->first_words();
        if (!row.expected) {
            EXPECT_FALSE(words) << row.what;
            continue;
        }
        // Must stop the test here, because the next line dereferences `words`.
        ASSERT_TRUE(words) << row.what;
        EXPECT_EQ(utf8(*words), *row.expected) << row.what;
    }
}

TEST(FirstWords, NoExpressionMatchesAtAWordItDoesNotReport) {
    // Holds a match for each row whose report is a non-empty list, with changes of case, a curly
    // apostrophe and a number among them. A new row of that sort needs its own words added here,
    // or the last check of the test fails.
    const auto document = testing::plain(
        "Dr. Who and DR WHO, don\u2019t DO it; Very very unique, they are so big. In NEW York, Paris (3 times) "
        "the cat food, a dog, an apple: make due! Hey, take a look. It is he, Shared.");
    for (const FirstWordsRow& row : rows()) {
        auto words = row.expression->first_words();
        // An expression that may start anywhere makes no promise that could be broken.
        if (!words) continue;
        std::size_t matches = 0;
        // Tries each token, not just where a search would look, so a search that itself used the
        // reported words could not hide a wrong report.
        for (std::size_t cursor = 0; cursor < document.tokens().size(); ++cursor) {
            if (!testing::run_at(*row.expression, document, cursor)) continue;
            ++matches;
            const Token& token = document.tokens()[cursor];
            // Comes before folding: a match at a space or a number already breaks the promise,
            // since the report lists words.
            ASSERT_TRUE(token.kind.is_word()) << row.what << " at " << cursor;
            auto folded = expr::fold_word(token.get_ch(document.source()));
            // The binary search needs the report sorted, which the comparison in the test above
            // pins down.
            EXPECT_TRUE(std::binary_search(words->begin(), words->end(), folded))
                << row.what << " matched at " << common::utf8::encode(folded);
        }
        // Guards against a row that passes because nothing matched. The row with an empty report
        // is exempt, as it must not match at all; if it did, the search above would fail.
        if (!words->empty()) {
            EXPECT_GT(matches, 0u) << row.what << " found nothing to check";
        }
    }
}

// What each kind of expression reports as the words every match holds.
std::vector<FirstWordsRow> key_word_rows() {
    std::vector<FirstWordsRow> out;
    auto add = [&](const char* what, BoxedExpr e, Words expected) {
        out.push_back(FirstWordsRow{what, std::move(e), std::move(expected)});
    };
    auto any_word = [](const Token& t, std::u32string_view) { return t.kind.is_word(); };
    // Puts an open word in front, so the given words are not first words and key_words has to find
    // them further in.
    auto after_a_word = [](std::vector<std::string_view> words) {
        return SequenceExpr().then_any_word().then_whitespace().then_word_seq(words);
    };
    // A match starts with one of its first words and therefore holds it, so a known set of first
    // words can serve as key words.
    add("first words are key words", boxed(WordSet({"Big", "small"})), {{"big", "small"}});
    // A match holds both "very" and "hungry", but one word that must be present is enough to rule
    // a chunk out, so just the first is reported.
    add("sequence after a token of any kind", boxed(after_a_word({"very", "hungry"})), {{"very"}});
    // The negated step and the spaces offer nothing, leaving a set of three words and a set of
    // one. Either would be correct; the smaller one rules out more text, so "that" wins.
    add("sequence: the smallest set of its steps",
        boxed(SequenceExpr()
                  .then(expr::UnlessStep(boxed(Word("the"))))
                  .then_whitespace()
                  .then(WordSet({"bigger", "faster", "older"}))
                  .then_whitespace()
                  .then(Word("that"))),
        {{"that"}});
    add("sequence of open steps only", boxed(SequenceExpr().then_any_word().then_whitespace().then_any_word()),
        std::nullopt);
    // A match without the optional word is still a match, so "very" cannot be required.
    add("optional word", boxed(SequenceExpr().then_any_word().then_optional(Word("very"))), std::nullopt);
    add("zero or more", boxed(SequenceExpr().then_any_word().then_zero_or_more(Word("very"))), std::nullopt);
    add("one or more", boxed(SequenceExpr().then_any_word().then_whitespace().then_one_or_more(Word("very"))),
        {{"very"}});
    // The outer part offers {pretty} and the narrowing part {pretty, so}. Both must be present in
    // a match, so the smaller set may be chosen.
    add("filter: the outer part or a narrowing one",
        boxed(expr::Filter(exprs(after_a_word({"pretty", "unique"}), WordSet({"pretty", "so"})))), {{"pretty"}});
    // The reverse case: the outer part offers two words and the narrowing part one, so the inner
    // {so} is taken.
    add("filter narrowed to a smaller set",
        boxed(expr::Filter(exprs(SequenceExpr().then_any_word().then_whitespace().then(WordSet({"pretty", "so"})),
                                 Word("so")))),
        {{"so"}});
    // A match comes from one alternative, so the report needs a word from each: "if" from the
    // first and "iirc" from the second. A chunk holding neither can hold no match.
    add("alternatives: each holds its own",
        boxed(expr::LongestMatchOf(exprs(after_a_word({"if", "iirc"}), after_a_word({"iirc", "correctly"})))),
        {{"if", "iirc"}});
    add("alternatives with an open one", boxed(expr::or_(after_a_word({"if"}), any_word)), std::nullopt);
    add("all: any part that knows", boxed(expr::and_(any_word, after_a_word({"so"}))), {{"so"}});
    add("shared", boxed(expr::SharedExprPtr(boxed(after_a_word({"Shared"})))), {{"shared"}});
    {
        expr::ExprMap<int> map;
        map.insert(after_a_word({"so", "unique"}), 1);
        map.insert(after_a_word({"iirc", "correctly"}), 2);
        add("rows: the words of every row", boxed(std::move(map)), {{"iirc", "so"}});
    }
    {
        // The second row matches any word, with or without "so", so nothing can be required of the
        // map as a whole.
        expr::ExprMap<int> map;
        map.insert(after_a_word({"so"}), 1);
        map.insert(any_word, 2);
        add("rows with an open one", boxed(std::move(map)), std::nullopt);
    }
    return out;
}

TEST(KeyWords, EachKindOfExpressionReportsTheWordsEveryMatchHolds) {
    for (const FirstWordsRow& row : key_word_rows()) {
        auto words = row.expression->key_words();
        if (!row.expected) {
            EXPECT_FALSE(words) << row.what;
            continue;
        }
        ASSERT_TRUE(words) << row.what;
        EXPECT_EQ(utf8(*words), *row.expected) << row.what;
    }
}

TEST(KeyWords, NoChunkWithoutAKeyWordHoldsAMatch) {
    // Each row with a report must find a match here, so a new row needs text of its own. Capitals
    // such as "IIRC" and "Shared" check that document words are folded before they are compared.
    const auto document = testing::plain(
        "We were very hungry, Very hungry people ate; it is bigger that this one, the bigger that this. Meet at "
        "noon if iirc, we met IIRC correctly, so so unique, so pretty unique: Shared, we Shared it, is so so, a small one.");
    for (const FirstWordsRow& row : key_word_rows()) {
        auto words = row.expression->key_words();
        if (!words) continue;
        std::size_t matches = 0;
        for (Tokens chunk : document.iter_chunks()) {
            // Settled for the whole chunk before any matching, because the key word may stand
            // anywhere in the match and not just at its start.
            bool holds = false;
            for (const Token& token : chunk) {
                if (!token.kind.is_word()) continue;
                holds = holds || std::binary_search(words->begin(), words->end(),
                                                    expr::fold_word(token.get_ch(document.source())));
            }
            for (std::size_t cursor = 0; cursor < chunk.size(); ++cursor) {
                // The chunk is passed as the full token list, so `cursor` counts from the start of
                // the chunk and a match cannot use tokens beyond it. The source stays that of the
                // whole document, as it does when the words are folded.
                if (!row.expression->run(cursor, chunk, document.source())) continue;
                ++matches;
                EXPECT_TRUE(holds) << row.what << " matched in a chunk without a key word";
            }
        }
        EXPECT_GT(matches, 0u) << row.what << " found nothing to check";
    }
}

// What each kind of expression reports as the clauses every match satisfies: how many tests each
// clause holds.
struct TestsRow {
    const char* what;
    BoxedExpr expression;
    // The sizes of the clauses in order. All clauses must hold, and a clause holds when one of its
    // tests does: {1, 1} is two separate demands, {2} is one demand that can be met in two ways.
    std::vector<std::size_t> clauses;
};

std::vector<TestsRow> key_test_rows() {
    std::vector<TestsRow> out;
    auto add = [&](const char* what, BoxedExpr e, std::vector<std::size_t> clauses) {
        out.push_back(TestsRow{what, std::move(e), std::move(clauses)});
    };
    auto number = [](const Token& t, std::u32string_view) { return t.kind.is_number(); };
    auto word = [](const Token& t, std::u32string_view) { return t.kind.is_word(); };
    auto word_then_number = [&] { return SequenceExpr().then(word).then_whitespace().then(number); };
    add("a test of one token", boxed(number), {1});
    add("a word", boxed(Word("so")), {1});
    // An empty list demands nothing, so no chunk can be ruled out.
    add("any token", boxed(patterns::AnyPattern()), {});
    add("whitespace", boxed(patterns::WhitespacePattern()), {});
    // Three steps but two clauses, because the whitespace between them adds none.
    add("sequence: a clause a step", boxed(word_then_number()), {1, 1});
    // Four numbers would give four clauses, but the list stops at three. Dropping a clause is
    // harmless to correctness: the check lets more chunks through and still loses no match.
    add("sequence: at most three clauses",
        boxed(SequenceExpr()
                  .then(number)
                  .then_whitespace()
                  .then(number)
                  .then_whitespace()
                  .then(number)
                  .then_whitespace()
                  .then(number)),
        {1, 1, 1});
    add("optional", boxed(SequenceExpr().then_optional(number)), {});
    add("zero or more", boxed(SequenceExpr().then_zero_or_more(number)), {});
    add("one or more", boxed(SequenceExpr().then_one_or_more(number)), {1});
    // The first alternative has clauses for a word and for a number, the second one for "so". Just
    // the first clause of each is joined, giving one clause of two tests; the number is dropped,
    // since a match through "so" need not hold one.
    add("alternatives: one clause of the first clauses",
        boxed(expr::FirstMatchOf(exprs(word_then_number(), Word("so")))), {2});
    add("longest of them", boxed(expr::LongestMatchOf(exprs(word_then_number(), Word("so")))), {2});
    add("alternatives with an open one", boxed(expr::or_(number, patterns::AnyPattern())), {});
    add("all: every part's", boxed(expr::and_(word, Word("so"))), {1, 1});
    // Two clauses from the outer sequence and one from the narrowing part, which must match as
    // well: 2 + 1 = 3.
    add("filter: every part's", boxed(expr::Filter(exprs(word_then_number(), number))), {1, 1, 1});
    {
        expr::ExprMap<int> map;
        map.insert(word_then_number(), 1);
        map.insert(Word("so"), 2);
        add("rows", boxed(std::move(map)), {2});
    }
    add("unless", boxed(expr::UnlessStep(boxed(Word("the")))), {});
    add("shared", boxed(expr::SharedExprPtr(boxed(word_then_number()))), {1, 1});
    return out;
}

TEST(KeyTests, EachKindOfExpressionReportsTheClausesEveryMatchSatisfies) {
    for (const TestsRow& row : key_test_rows()) {
        std::vector<std::size_t> clauses;
        // Tests are predicates with no readable form, so this test compares their numbers. Whether
        // they are the right tests is checked against text in the next one.
        for (const auto& clause : row.expression->key_tests()) clauses.push_back(clause.size());
        EXPECT_EQ(clauses, row.clauses) << row.what;
    }
}

TEST(KeyTests, NoChunkWhereAClauseFailsHoldsAMatch) {
    const auto document = testing::plain("We ate 3 pies, so 4 more, 12 34 56 78, then the rest; So it goes, so so.");
    for (const TestsRow& row : key_test_rows()) {
        const auto tests = row.expression->key_tests();
        std::size_t matches = 0;
        std::size_t passed_over = 0;
        for (Tokens chunk : document.iter_chunks()) {
            // For a row with no clauses this has to come out true, because such a row does match
            // and the check below would fail otherwise.
            const bool holds = expr::key_tests_hold(tests, chunk, document.source());
            if (!holds) ++passed_over;
            for (std::size_t cursor = 0; cursor < chunk.size(); ++cursor) {
                if (!row.expression->run(cursor, chunk, document.source())) continue;
                ++matches;
                EXPECT_TRUE(holds) << row.what << " matched in a chunk where a clause fails";
            }
        }
        EXPECT_GT(matches, 0u) << row.what << " found nothing to check";
        // A list of clauses that let each chunk through would be correct but useless, so a row
        // that has clauses must rule out at least one chunk of this text. Rows without clauses
        // cannot, and are exempt.
        if (!tests.empty()) {
            EXPECT_GT(passed_over, 0u) << row.what << " passed over no chunk";
        }
    }
}

}  // namespace
}  // namespace lexoran_core
