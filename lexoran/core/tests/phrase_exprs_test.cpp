// Fixed phrases, mergeable words and the number, time and duration expressions against the
// tokens of short texts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "expr_support.h"
#include "fixture_dictionary.h"
#include "text/expr/fixed_phrase.h"
#include "lexicon/mergeable_words.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core {
namespace {

using expr::FixedPhrase;
using expr::SequenceExpr;
using testing::plain;
using testing::run_at;

using testing::kNone;

// Runs matching expressions at a chosen token index and compares the span they return, or kNone
// when nothing matches. Spans count tokens, not characters, and exclude their end; words,
// whitespace runs and punctuation marks are separate tokens, so two words with a space between
// them give Span(0, 3). Expressions judged on short texts alone go through check_at_start, which
// always starts at token 0. Those that ask about word metadata get a small fixture dictionary
// holding just the words under test.
struct StartMatch {
    const char* text;
    std::optional<Span> match;
};

// The expression may match less than the whole text, so a row states how far the match reaches.
// The name and text are printed on failure because all rows share one line of code.
void check_at_start(const expr::Expr& e, std::initializer_list<StartMatch> rows, const char* name) {
    for (const auto& row : rows) EXPECT_EQ(run_at(e, plain(row.text), 0), row.match) << name << ": " << row.text;
}

TEST(FixedPhrase, WordsIgnoreCaseAndSpacesTakeAnyWhitespaceRun) {
    auto a_lot = FixedPhrase::from_phrase_text("a lot");
    // "a \n lot" is five tokens (word, space, newline, space, word), and the one space of the
    // phrase takes all three in the middle. A hyphen is not whitespace, and "alot" is a single
    // word.
    check_at_start(a_lot, {{"A LOT", Span(0, 3)}, {"a  lot", Span(0, 3)}, {"a\nlot", Span(0, 3)}, {"a-lot", kNone},
                           {"a \n lot", Span(0, 5)}, {"alot", kNone}},
                   "a lot");
    // The number in the phrase stands for any number written in digits: 12 and 1.5 both fit where
    // 9000 stood, while "nine" is a word token and does not.
    auto numbered = FixedPhrase::from_phrase_text("over 9000 people");
    check_at_start(numbered, {{"over 12 people", Span(0, 5)}, {"over 1.5 people", Span(0, 5)},
                              {"over nine people", kNone}},
                   "over 9000 people");
    // Punctuation must be the same mark: a semicolon for the comma or a space for the hyphen stops
    // the match. The eight tokens are three words, one space and four marks.
    auto punctuated = FixedPhrase::from_phrase_text("well-known, (really)");
    check_at_start(punctuated, {{"Well-Known, (really)", Span(0, 8)}, {"well-known; (really)", kNone},
                                {"well known, (really)", kNone}},
                   "well-known, (really)");
}

TEST(FixedPhrase, BothSequenceFormsMatchTheSameRuns) {
    auto made = SequenceExpr::fixed_phrase("in spite of");
    auto appended = SequenceExpr().then_fixed_phrase("in spite of");
    for (const char* text : {"in spite of", "In Spite  of", "in spite", "in-spite of", "inspite of"}) {
        auto doc = plain(text);
        EXPECT_EQ(run_at(made, doc, 0), run_at(appended, doc, 0)) << text;
    }
    // Equal results would also come from two expressions that never match, so this pins one real
    // match of five tokens.
    EXPECT_EQ(run_at(made, plain("In Spite  of"), 0), Span(0, 5));
}

// A phrase that holds a newline or an e-mail address ends the process with this message while it
// is being built, so a bad table entry shows up at once and not as a phrase that never matches.
TEST(FixedPhraseDeathTest, OtherTokenKindsAreADefectOfTheTable) {
    EXPECT_DEATH(FixedPhrase::from_phrase_text("a\nb"), "Fell out of expected document formats.");
    EXPECT_DEATH(FixedPhrase::from_phrase_text("mail me@example.com"), "Fell out of expected document formats.");
}

TEST(SpaceOrHyphen, AWhitespaceRunOrOneHyphen) {
    expr::SpaceOrHyphen either;
    // Tokens: a(0), space(1), newline(2), hyphen(3), b(4). From 1 the match takes both whitespace
    // tokens but stops before the hyphen, as the two kinds are not combined; index 5 is past the
    // end and must give no match.
    auto doc = plain("a \n-b");
    EXPECT_EQ(run_at(either, doc, 1), Span(1, 3));
    EXPECT_EQ(run_at(either, doc, 3), Span(3, 4));
    EXPECT_EQ(run_at(either, doc, 4), kNone);
    EXPECT_EQ(run_at(either, doc, 5), kNone);
}

TEST(MergeableWords, AsksTheTestWithTheClosedThenTheOpenForm) {
    auto dictionary = std::make_shared<testing::FixtureDictionary>();
    // The closed form is only a noun and the open form only an adjective, so passing the two to
    // the test in the wrong order would be noticed.
    DictWordMetadata closed;
    closed.noun = NounData{};
    DictWordMetadata open;
    open.adjective = AdjectiveData{};
    dictionary->add(U"notebook", closed);
    dictionary->add(U"note book", open);

    // Keeps copies of the metadata, with a null pointer stored as nullopt, so the arguments can be
    // compared after the callback has returned.
    struct Call {
        std::optional<DictWordMetadata> closed, open;
    };
    // Shared ownership lets the callback held by the expression and the checks below use the same
    // list.
    auto calls = std::make_shared<std::vector<Call>>();
    expr::MergeableWords merge(dictionary, [calls](const DictWordMetadata* c, const DictWordMetadata* o) {
        calls->push_back({c ? std::optional(*c) : std::nullopt, o ? std::optional(*o) : std::nullopt});
        // The callback's answer decides the match; here it accepts whenever the closed form is in
        // the dictionary.
        return c != nullptr;
    });

    EXPECT_EQ(run_at(merge, plain("note book"), 0), Span(0, 3));
    EXPECT_EQ(run_at(merge, plain("Note-Book"), 0), Span(0, 3));
    ASSERT_EQ(calls->size(), 2u);
    for (const auto& call : *calls) {
        EXPECT_EQ(call.closed, closed);
        EXPECT_EQ(call.open, open);  // looked up with a space, also for the hyphenated text
    }

    // Neither "somebook" nor "some book" is listed, yet the callback is still asked, with two
    // nulls, so a callback must check its pointers before reading them.
    EXPECT_EQ(run_at(merge, plain("some book"), 0), kNone);
    ASSERT_EQ(calls->size(), 3u);
    EXPECT_EQ(calls->back().closed, std::nullopt);
    EXPECT_EQ(calls->back().open, std::nullopt);

    // A space token and a newline token make the match four tokens long: no match, no question.
    EXPECT_EQ(run_at(merge, plain("note \nbook"), 0), kNone);
    EXPECT_EQ(calls->size(), 3u);

    auto doc = plain("Note book");
    // Takes the two word tokens and skips the space at index 1. The letters come from the source
    // text, so the capital of "Note" is kept.
    EXPECT_EQ(merge.get_merged_word(doc.tokens()[0], doc.tokens()[2], doc.source()), U"Notebook");
}

// Only "myself" and "me" are in the dictionary, so "theirselves" and "hisself" can match only
// through the flag. "me" is a pronoun that is not reflexive and shows that the flag doesn't let
// other pronouns in.
TEST(ReflexivePronoun, MarkedWordsAndWithTheFlagTheCommonForms) {
    testing::FixtureDictionary dict;
    DictWordMetadata myself;
    myself.pronoun = PronounData{.is_reflexive = true};
    dict.add(U"myself", myself);
    DictWordMetadata me;
    me.pronoun = PronounData{.is_reflexive = false};
    dict.add(U"me", me);
    auto doc = testing::parse_with(dict, "myself theirselves me hisself");
    // myself(0) theirselves(2) me(4) hisself(6)
    expr::ReflexivePronoun standard(false);
    expr::ReflexivePronoun lenient(true);
    EXPECT_EQ(run_at(standard, doc, 0), Span(0, 1));
    EXPECT_EQ(run_at(lenient, doc, 0), Span(0, 1));
    EXPECT_EQ(run_at(standard, doc, 2), kNone);
    EXPECT_EQ(run_at(lenient, doc, 2), Span(2, 3));
    EXPECT_EQ(run_at(lenient, doc, 4), kNone);
    EXPECT_EQ(run_at(lenient, doc, 6), Span(6, 7));
    EXPECT_EQ(run_at(lenient, doc, 1), kNone);
}

TEST(SpelledNumberExpr, ZeroToNinetyNine) {
    expr::SpelledNumberExpr number;
    // A tens word joins a following unit by a space or hyphen, and the longer match wins:
    // "twenty-one" gives three tokens, not one. Where the second word can't follow, as in
    // "twenty-ten" or "one hundred", the match ends after the first.
    check_at_start(number,
                   {{"twenty-one", Span(0, 3)}, {"twenty one", Span(0, 3)}, {"Twenty  Nine", Span(0, 3)},
                    {"twenty", Span(0, 1)}, {"Zero", Span(0, 1)}, {"nineteen", Span(0, 1)},
                    {"one hundred", Span(0, 1)}, {"hundred", kNone}, {"twenty-ten", Span(0, 1)},
                    {"eleven-one", Span(0, 1)}, {"", kNone}},
                   "spelled number");
}

TEST(TimeUnitExpr, PluralOnlyOrEveryForm) {
    expr::TimeUnitExpr plural(true);
    expr::TimeUnitExpr every(false);
    struct TimeRow {
        const char* text;
        bool plural, every;
    };
    const TimeRow rows[] = {
        {"days", true, true},     {"weekends", true, true}, {"day", false, true},   {"ms", false, true},
        {"Decades", true, true},  {"moment's", false, true}, {"year\u2019s", false, true},
        {"fortnight", false, false}, {"", false, false},
    };
    for (const auto& row : rows) {
        auto doc = plain(row.text);
        EXPECT_EQ(run_at(plural, doc, 0).has_value(), row.plural) << row.text;
        EXPECT_EQ(run_at(every, doc, 0).has_value(), row.every) << row.text;
        // A unit is one token even with an apostrophe, straight or curly, as in "moment's".
        if (row.every) {
            EXPECT_EQ(run_at(every, doc, 0), Span(0, 1)) << row.text;
        }
    }
}

TEST(DurationExpr, AQuantityThenAUnit) {
    expr::DurationExpr duration;
    // The span covers quantity, spaces and unit: "a couple of days" is four words and three
    // spaces, so 7. "5 decades" fails although TimeUnitExpr accepts "Decades", so the units here
    // are a narrower set. In "5 days'" the closing apostrophe stays outside.
    check_at_start(duration,
                   {{"a couple of days", Span(0, 7)}, {"a couple days", Span(0, 5)}, {"a few minutes", Span(0, 5)},
                    {"few hours", Span(0, 3)}, {"an hour", Span(0, 3)}, {"5 years", Span(0, 3)},
                    {"twenty-five years", Span(0, 5)}, {"A Couple Of Weeks", Span(0, 7)}, {"5years", kNone},
                    {"5 decades", kNone}, {"5 days'", Span(0, 3)}, {"", kNone}},
                   "duration");

    // "several" counts as a quantity only through its quantifier flag in the dictionary; the same
    // text without that entry does not match.
    testing::FixtureDictionary dict;
    DictWordMetadata many;
    many.determiner = DeterminerData{.is_quantifier = true};
    dict.add(U"several", many);
    EXPECT_EQ(run_at(duration, testing::parse_with(dict, "several months"), 0), Span(0, 3));
    EXPECT_EQ(run_at(duration, plain("several months"), 0), kNone);
}

}  // namespace
}  // namespace lexoran_core
