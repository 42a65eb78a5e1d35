// The rule kit: written patterns keep the expressions' matching, table rows become lints
// (spans, case-copying fixes, messages, hooks, context), merged rules reduce overlaps, and a
// rule's result for a chunk depends on nothing outside it.
#include <gtest/gtest.h>

#include "linting/context_helpers.h"
#include "linting/expr_linter.h"
#include "linting/merged_rule.h"
#include "linting/pattern_notation.h"
#include "linting/table_rule.h"
#include "rule_harness.h"
#include "text/expr/expr.h"
#include "text/patterns/word.h"

namespace lexoran_core::rule_kit_tests {
namespace {

using namespace linting::kit;
// The kit's names that test helpers and the library's patterns share (testing::replace,
// testing::verb, lexoran_core::Pattern), declared here so that another file of the batch cannot
// put its own in their place.
using linting::kit::insert_after;
using linting::kit::Pattern;
using linting::kit::remove;
using linting::kit::replace;
using linting::kit::verb;
using linting::Lint;
using linting::LintKind;
using linting::MergedRule;
using linting::Suggestion;
using linting::MatchContext;
using testing::Expect;
using testing::Lexicon;
using testing::lint;
using testing::RuleCase;

// Builds the pattern afresh and runs it over the text as parsed by `plain`. The spans it returns
// count tokens, not characters, unlike the spans of the lints in the rule tests below.
std::vector<Span> matches_of(const Pattern& pattern, std::string_view text) {
    auto built = pattern.build();
    return testing::all_matches(*built, testing::plain(text));
}

// ---- Patterns.

TEST(PatternNotation, MatchesAsTheExpressionsDo) {
    struct Row {
        const char* what;
        Pattern pattern;
        const char* text;
        std::vector<Span> matches;  // token spans over the whole text
    };
    // A whitespace run is one token, so words usually sit at even indices: in "a lot alot a  lot"
    // the second match starts at token 6 and ends before 9, double space included. Several rows
    // pin the lack of backtracking: with `seq(opt("very"), "very")` on "very" the optional part
    // takes the word, nothing is left for the second step, and the match fails.
    const Row rows[] = {
        {"a word, any ASCII case", "go", "Go GO gO", {{0, 1}, {2, 3}, {4, 5}}},
        {"a sequence steps over whitespace only where written", seq("a", ws, "lot"), "a lot alot a  lot",
         {{0, 3}, {6, 9}}},
        {"nested sequences match as flat ones", seq(seq("a", ws), "lot"), "a lot", {{0, 3}}},
        {"an optional part that matched is never given back", seq(opt("very"), "very"), "very", {}},
        {"an optional part may be absent", seq(opt("very", ws), "good"), "good very good", {{0, 1}, {2, 5}}},
        {"the first alternative stays taken", seq(any_of("a", words("a lot")), ws, "of"), "a lot of", {}},
        {"the longest alternative is taken", seq(longest_of("a", words("a lot")), ws, "of"), "a lot of",
         {{0, 5}}},
        {"a word set reads typographic apostrophes as plain", word_set({"don't", "won't"}), "Don’t WON'T dont",
         {{0, 1}, {2, 3}}},
        {"words are separated by whitespace runs", words("in order to"), "in  order to", {{0, 5}}},
        {"a phrase keeps its punctuation", phrase("so-called"), "so-called so called", {{0, 3}}},
        {"exact case", exact("NET"), "NET net Net", {{0, 1}}},
        {"unmixed casing", unmixed("fav"), "fav FAV Fav fAv", {{0, 1}, {2, 3}, {4, 5}}},
        {"unless takes any one other token", seq("to", ws, unless("be")), "to be to go", {{4, 7}}},
        {"unless takes whitespace too", seq("to", unless("be")), "to be", {{0, 2}}},
        {"but not", but_not(seq("a", ws, any_word), words("a lot")), "a lot a few", {{4, 7}}},
        {"repetition is greedy", seq(one_or_more("very", ws), "good"), "very very good", {{0, 5}}},
        {"spaced repetition leaves the last whitespace", zero_or_more_spaced("very"), "very very good", {{0, 3}}},
        {"a kind test from a predicate", seq(&TokenKind::is_number, ws, "km"), "5 km five km", {{0, 3}}},
        {"a rule's own token test", token_where([](const Token& t, std::u32string_view source) {
             // Compares the characters as written rather than a number's value, so "022" is passed
             // over while tokens 0 and 4 match.
             return t.get_ch(source) == U"22";
         }),
         "22 022 22", {{0, 1}, {4, 5}}},
        {"the end of the tokens", seq("go", anchor_end), "go now. go.", {{5, 6}}},
        {"a filter narrows the match", filter({seq(any_word, &TokenKind::is_open_round, "s",
                                                   &TokenKind::is_close_round),
                                               seq("s")}),
         "file(s) file (s)", {{2, 3}}},
    };
    // `EXPECT_EQ` lets the loop go on after a mismatch, so one run reports every failing row, each
    // under its `what` text.
    for (const Row& row : rows) {
        EXPECT_EQ(matches_of(row.pattern, row.text), row.matches) << row.what;
    }
}

TEST(PatternNotation, WordClassStepsReadTheMetadata) {
    // Each word is there for a contrast: "they" and "them" differ in `is_object`, "walk" is noun
    // and verb while "run" is a verb alone. "zorp" is left out on purpose of the steps below that
    // need a word without metadata.
    const Lexicon lexicon = Lexicon::fixture({
        {"they", testing::pronoun({.is_object = false})},
        {"them", testing::pronoun({.is_object = true})},
        {"walk", testing::noun().or_(testing::verb())},
        {"run", testing::verb()},
    });
    struct Row {
        Pattern pattern;
        const char* text;
        std::vector<Span> matches;
    };
    // In "let's them let's they let's zorp" the match is tokens 0 to 2: "they" is not an object
    // pronoun and "zorp" has no metadata to read. In "walk run zorp" the word "walk" fails because
    // it can also be a noun, which leaves "run" at token 2.
    const Row rows[] = {
        {seq("let's", ws, object_pronoun), "let's them let's they let's zorp", {{0, 3}}},
        {kind_is_but_is_not(&TokenKind::is_verb, &TokenKind::is_noun), "walk run zorp", {{2, 3}}},
        {seq(verb, ws, oov), "run zorp walk run", {{0, 3}}},
        {kind_except(&TokenKind::is_pronoun, {"them"}), "they them", {{0, 1}}},
    };
    for (const Row& row : rows) {
        // Parsing goes through the fixture here, not through `plain` as in `matches_of`, because
        // these steps read the metadata that the lexicon attaches to the tokens.
        Document document = lexicon.parse(row.text);
        auto built = row.pattern.build();
        EXPECT_EQ(testing::all_matches(*built, document), row.matches) << row.text;
    }
}

// Rules that read noun-phrase marks are tested on fixtures that set them word by word.
TEST(FixtureLexicon, MarksOnlyTheWordsGivenAsNounPhraseMembers) {
    // "Dog" is stored with a capital, yet it must mark "dog" and "DOG" in the text: both the
    // member set and the words looked up in it are put in lower case.
    const Lexicon lexicon = Lexicon::fixture({
        {"the", testing::determiner(), UPOS::DET, true},
        {"Dog", testing::noun(), UPOS::NOUN, true},
        {"barked", testing::verb(), UPOS::VERB},
    });
    Document document = lexicon.parse("The dog barked at the DOG. Zorp");
    std::vector<std::optional<bool>> marks;
    for (const Token& t : document.tokens()) {
        // A word without metadata has nowhere to hold a mark, so it yields `nullopt`, which the
        // expected list keeps apart from `false`, a known word outside a noun phrase. Spaces and
        // punctuation are skipped.
        if (t.kind.is_word()) marks.push_back(t.kind.metadata() ? t.kind.metadata()->np_member : std::nullopt);
    }
    // In text order: The, dog, barked, at, the, DOG, Zorp. "at" and "Zorp" are not in the fixture
    // and so give `nullopt`; "barked" is known but not marked as a member.
    EXPECT_EQ(marks, (std::vector<std::optional<bool>>{true, true, false, std::nullopt, true, true, std::nullopt}));
}

TEST(PatternNotation, SharedPartsAreBuiltOnce) {
    // Counts how often the factory runs. The lambda holds this variable by reference, so the
    // patterns made from it must not be built after the test's scope ends.
    int builds = 0;
    auto counted = [&builds] {
        ++builds;
        return patterns::Word(std::string_view("ways"));
    };
    // `shared` wraps the factory so that both mentions of `once` in the rule below use a single
    // built expression, and the count stays at 1.
    const Pattern once = shared(expr_of(counted));
    auto rule = any_of(seq("still", ws, once), seq(once, anchor_end)).build();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(testing::all_matches(*rule, testing::plain("still ways")), (std::vector<Span>{{0, 3}}));
    // The shared expression must work in either branch. Here the second one matches: `anchor_end`
    // accepts the place after "ways" although the final period still follows.
    EXPECT_EQ(testing::all_matches(*rule, testing::plain("ways.")), (std::vector<Span>{{0, 1}}));

    // The control case: without `shared`, each of the two mentions calls the factory again, which
    // takes the count from 1 to 3.
    const Pattern twice = expr_of(counted);
    any_of(seq("still", ws, twice), seq(twice, anchor_end)).build();
    EXPECT_EQ(builds, 3);
}

// ---- Rows.

TEST(TableRule, SpanFixesAndMessage) {
    // "On sheer accident": the span is one token; replacements copy its case.
    TableRule by(RuleRow{
        .pattern = seq("on", ws, opt(word_set({"pure", "sheer"}), ws), "accident"),
        .span = token(0),
        .suggestions = {replace("by"), replace_exactly("by"), replace("BY").matching_case_of(last_token)},
        .kind = LintKind::Usage,
        .priority = 127,
        .message = "Did you mean `by accident`?",
        .description = "Incorrect preposition.",
    });
    // The three suggestions differ in where their case comes from. For "ON ACCIDENT" the first
    // copies the span and gives "BY", the exact one stays "by", and the third copies "ACCIDENT".
    // For "on pure Accident" the third gives "By" while the first gives "by", so the two sources
    // can be told apart.
    const RuleCase cases[] = {
        {"⟦On⟧ sheer accident.", {lint(testing::replace("By"), testing::replace("by"), testing::replace("by"))}},
        {"It was ⟦ON⟧ ACCIDENT, ⟦on⟧ pure Accident.",
         {lint(testing::replace("BY"), testing::replace("by"), testing::replace("BY")),
          lint(testing::replace("by"), testing::replace("by"), testing::replace("By"))}},
        {"By accident, on purpose.", {}},
    };
    testing::expect_lints(by, Lexicon::real(), cases, {"Did you mean `by accident`?", LintKind::Usage, 127});
    EXPECT_EQ(by.description(), "Incorrect preposition.");
    // The row sets no scope, so this also pins the default: a table rule runs chunk by chunk.
    EXPECT_EQ(by.unit(), linting::Unit::Chunk);
}

TEST(TableRule, InsertRemoveAndMessageFills) {
    TableRule fill(RuleRow{
        .pattern = seq(word_set({"allow", "allows"}), ws, "to"),
        .suggestions = {insert_after(" someone"), remove()},
        .kind = LintKind::Grammar,
        .message = "Add a subject after `{}`, as in `{} someone to`.",
        .message_fills = {token(0), token(0)},
    });
    // Each `{}` takes the next entry of `message_fills`, which is why `token(0)` is listed twice.
    // The fill is the text as written, so "Allows" keeps its capital in the message.
    const RuleCase cases[] = {
        {"It ⟦Allows to⟧ run.",
         {lint(testing::insert_after(" someone"), testing::remove())
              .message("Add a subject after `Allows`, as in `Allows someone to`.")}},
    };
    // The row leaves `priority` unset, so 31 checks the default of `RuleRow`. The empty default
    // message is not used, as the case gives its own.
    testing::expect_lints(fill, Lexicon::real(), cases, {"", LintKind::Grammar, 31});
}

TEST(TableRule, RangeOutsideTheMatchGivesNoLint) {
    // "a lot" is three tokens, 0 to 2, so `token(5)` lies past the match. The result must be no
    // lint at all, even though the row has a suggestion to offer.
    TableRule far(RuleRow{.pattern = words("a lot"), .span = token(5), .suggestions = {replace("x")}});
    // Both ends of a range are inclusive, so a start of 2 with an end of 0 describes no tokens.
    TableRule reversed(RuleRow{.pattern = words("a lot"), .span = tokens(2, 0)});
    // Negative indices count back from the end of the match: -3 to -1 covers all three tokens, the
    // same as the whole match.
    TableRule from_end(RuleRow{.pattern = words("a lot"), .span = tokens(-3, -1)});
    for (TableRule* rule : {&far, &reversed}) {
        EXPECT_TRUE(testing::lints_of(*rule, Lexicon::real(), "a lot").empty());
    }
    auto found = testing::lints_of(from_end, Lexicon::real(), "It is a lot.");
    ASSERT_EQ(found.size(), 1u);
    // These are character offsets in the text: "a lot" starts after the six characters of "It is "
    // and is five long, which gives 6 to 11.
    EXPECT_EQ(found[0].span, Span(6, 11));
}

TEST(TableRule, RowsChooseTheSpanOrAValue) {
    // Each row carries its own span because the faulty word stands at a different index: token 4
    // in "will not allowed to", with the spaces counted, and token 2 in "won't allowed to".
    // `row_range` picks the value of the row that matched.
    TableRule allowed(RuleRow{
        .pattern = rows<TokenRange>({{words("will not allowed to"), token(4)},
                                     {words("won't allowed to"), token(2)},
                                     {words("not allowed to"), token(9)}}),
        .span = row_range,
        .suggestions = {replace("be allowed")},
        .message = "Add `be`.",
    });
    // "not allowed to" also occurs inside "will not allowed to", but the match from "will" starts
    // earlier and covers it, so the first sentence gives one lint.
    const RuleCase cases[] = {
        {"You will not ⟦allowed⟧ to enter. You won't ⟦Allowed⟧ to.",
         {lint(testing::replace("be allowed")), lint(testing::replace("Be allowed"))}},
        {"It is not allowed to.", {}},  // the row's token lies outside the match
    };
    testing::expect_lints(allowed, Lexicon::real(), cases, {"Add `be`."});

    // A row value that is not a span, read by a hook.
    TableRule named(RuleRow{
        .pattern = rows<std::string_view>({{"colour", "color"}, {word_set({"grey", "gray"}), "gray"}}),
        .make = [](const Match& m) {
            // The value comes back as a pointer that may be null, so it is tested before use, and
            // a null one gives no lint. The views refer to string literals, so they stay valid for
            // as long as the rule does.
            const std::string_view* right = m.row_value<std::string_view>();
            return right ? m.lint(whole, {replace(*right)}) : std::nullopt;
        },
    });
    // The row value is in lower case and `replace` fits it to the matched word: "GREY" selects
    // "gray" and is offered "GRAY".
    const RuleCase named_cases[] = {
        {"⟦Colour⟧ and ⟦GREY⟧", {lint(testing::replace("Color")), lint(testing::replace("GRAY"))}},
    };
    testing::expect_lints(named, Lexicon::real(), named_cases);
}

TEST(TableRule, TheOnlyTokenReadingAWord) {
    TableRule stock(RuleRow{
        .pattern = any_of(seq(word_set({"is", "back"}), ws, words("on stock")), words("on and on stock")),
        .span = the_only_token("on"),
        .suggestions = {replace("in")},
    });
    // The token is found by what it reads, ignoring case, rather than by position, so "ON" is
    // found and its replacement becomes "IN".
    const RuleCase cases[] = {
        {"It is ⟦ON⟧ stock. Back ⟦on⟧ stock.", {lint(testing::replace("IN")), lint(testing::replace("in"))}},
        {"It went on and on stock.", {}},  // two tokens read "on"
    };
    testing::expect_lints(stock, Lexicon::real(), cases);
}

// Test hooks: the "ways" rule of the idiom "have a ways to go" decides from the only "ways".
std::optional<Lint> insert_article(const Match& m) {
    // The position of "ways" depends on the optional "still": index 4 in "still have ways to go",
    // index 2 in "have ways to go". Searching for the word serves both forms.
    auto ways = m.only_token_index("ways");
    // The next step goes back two tokens, over the space to the verb. An index below 2 would give
    // a negative number, which a token range reads as counting from the end.
    if (!ways || *ways < 2) return std::nullopt;
    // The cast comes before the subtraction so that it is done on signed numbers. With "still", 4
    // - 2 gives token 2, "have"; without it, 2 - 2 gives token 0.
    return m.lint(token(static_cast<int>(*ways) - 2), {insert_after(" a")});
}

TEST(TableRule, HooksAcceptAndMake) {
    TableRule ways(RuleRow{
        .pattern = seq(opt("still", ws), word_set({"have", "has"}), ws, words("ways to go")),
        .make = &insert_article,
        .kind = LintKind::Usage,
        .priority = 127,
        .message = "This idiom requires the word `a`.",
    });
    // In the second text "ways and ways to go" is not flagged, since no "have" or "has" stands
    // before it. In the third, the article already separates "have" from "ways", so the pattern
    // does not match.
    const RuleCase cases[] = {
        {"We still ⟦have⟧ ways to go.", {lint(testing::insert_after(" a"))}},
        {"She ⟦has⟧ ways to go, but ways and ways to go.", {lint(testing::insert_after(" a"))}},
        {"We have a ways to go.", {}},
    };
    testing::expect_lints(ways, Lexicon::real(), cases, {"This idiom requires the word `a`.", LintKind::Usage, 127});

    // A failed test drops only that match; the run goes on at the next position.
    TableRule odd(RuleRow{
        .pattern = seq(any_word, ws, any_word),
        .accept = [](const Match& m) { return m.text(0).size() % 2 == 1; },
    });
    // "ab cd" and "cd efg" match the pattern but start with a word of two letters and are refused.
    // "efg hi" starts with three letters and passes, at characters 6 to 12.
    auto found = testing::lints_of(odd, Lexicon::real(), "ab cd efg hi");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].span, Span(6, 12));
}

TEST(TableRule, ContextOnlyForRowsThatReadIt) {
    // Flags "for" after "accuse", unless "the first time" follows (only visible with context).
    auto not_first_time = [](const Match& m) {
        // The test looks at the next word alone, so "the" is enough to drop the match; "first
        // time" is not read.
        return !m.followed_by_word([](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), "the"); });
    };
    RuleRow row{
        .pattern = words("accused him for"),
        .accept = not_first_time,
        .span = last_token,
        .suggestions = {replace("of")},
    };
    // Each rule keeps its own copy of the row, so setting `reads_context` afterwards changes
    // `seeing` and leaves `blind` as it was.
    TableRule blind(row);
    row.reads_context = true;
    TableRule seeing(row);

    const char* text = "They accused him for the first time.";
    // Without `reads_context` the hook gets no context, `followed_by_word` answers false, and the
    // match is kept although "the" does follow.
    EXPECT_EQ(testing::lints_of(blind, Lexicon::real(), text).size(), 1u);
    EXPECT_TRUE(testing::lints_of(seeing, Lexicon::real(), text).empty());

    // Called without a context, even a rule that reads it sees none.
    Document document = Lexicon::real().parse(text);
    // Tokens 2 to 6, "accused" to "for" with the spaces between. This is a view into the
    // document's tokens, so `document` has to outlive it.
    Tokens matched = Tokens(document.tokens()).subspan(2, 5);
    EXPECT_TRUE(seeing.match_to_lint(matched, document.source()).has_value());
}

TEST(TableRule, ChunkRunContextAndOverlaps) {
    struct Seen {
        // 99 is more than the number of tokens in this short text, so a count that was not filled
        // in cannot pass for a real one.
        std::size_t before = 99, after = 99;
    };
    // Being static, the vector can be used by the hook without a capture. It also outlives one run
    // of the test, hence the `clear` before use, without which a repeated run would see old
    // entries.
    static std::vector<Seen> seen;
    seen.clear();
    TableRule pairs(RuleRow{
        .pattern = seq(any_word, ws, any_word),
        .reads_context = true,
        .accept =
            [](const Match& m) {
                // The context can be dereferenced unchecked here because the row sets
                // `reads_context` and the rule is run through `lint`, which supplies one.
                seen.push_back({m.context->before.size(), m.context->after.size()});
                return true;
            },
    });
    // "a b c d e": matches [a b] and [c d]; [b c] overlaps the first and is dropped, and the
    // chunk's comma ends every match.
    auto found = testing::lints_of(pairs, Lexicon::real(), "a b c d e, f g");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].span, Span(0, 3));
    EXPECT_EQ(found[1].span, Span(4, 7));
    EXPECT_EQ(found[2].span, Span(11, 14));
    // Three calls for three lints: the hook is not even asked about the overlapping [b c].
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].before, 0u);  // at the start of a chunk nothing comes before
    // Before [c d] stand four tokens of the chunk: "a", a space, "b" and a space. An earlier match
    // still counts as context.
    EXPECT_EQ(seen[1].before, 4u);
    EXPECT_EQ(seen[2].after, 0u);  // at its end nothing comes after

    TableRule ways(RuleRow{.pattern = words("ways to go")});
    EXPECT_TRUE(testing::lints_of(ways, Lexicon::real(), "a ways, to go").empty());
}

TEST(TableRule, SentenceAndDocumentScopes) {
    // Within the match the comma is token 0, the space 1, "to" 2 and the period 3, so `tokens(2,
    // 2)` is the one word "to", characters 4 to 6 of "Me, to.".
    RuleRow row{.pattern = seq(comma, ws, "to", sentence_terminator), .span = tokens(2, 2)};
    TableRule in_chunks(row);
    row.scope = Scope::Sentence;
    TableRule in_sentences(row);
    row.scope = Scope::Document;
    TableRule in_document(row);

    // The comma closes the first chunk and "to." belongs to the next, so no single chunk holds the
    // whole pattern.
    EXPECT_TRUE(testing::lints_of(in_chunks, Lexicon::real(), "Me, to.").empty());
    EXPECT_EQ(in_sentences.unit(), linting::Unit::Sentence);
    auto sentence = testing::lints_of(in_sentences, Lexicon::real(), "Me, to.");
    ASSERT_EQ(sentence.size(), 1u);
    EXPECT_EQ(sentence[0].span, Span(4, 6));

    // Across a sentence end only the whole-document run finds it.
    TableRule pair_sentences(RuleRow{.scope = Scope::Sentence, .pattern = seq(period, ws, "Then")});
    // The period belongs to the first sentence and "Then" to the second, so the same pattern fails
    // when run on each sentence and succeeds on the whole document.
    TableRule pair_document(RuleRow{.scope = Scope::Document, .pattern = seq(period, ws, "Then")});
    EXPECT_TRUE(testing::lints_of(pair_sentences, Lexicon::real(), "Go. Then stop.").empty());
    EXPECT_EQ(testing::lints_of(pair_document, Lexicon::real(), "Go. Then stop.").size(), 1u);
    EXPECT_EQ(testing::lints_of(in_document, Lexicon::real(), "Me, to.").size(), 1u);
}

// A merged rule's part passes over the units without its key words; where a unit holds one, the
// part finds what it finds without them, in the same order.
TEST(MergedRule, PartsWithKeyWordsPassOverUnitsWithoutThem) {
    // The row is changed and reused below; `sub_rules(row)` takes its state at the time of the
    // call, so `plain` stays without key words.
    RuleRow row{.pattern = seq(any_word, ws, word_set({"tail", "tale"})), .span = last_token};
    MergedRule plain("", linting::sub_rules(row));
    row.key_words = {"tail", "tale"};
    MergedRule keyed("", linting::sub_rules(row));
    const std::string text = "A long tail, no tail here; a sad TALE and a tail’s end. Nothing.";
    EXPECT_EQ(testing::lints_of(keyed, Lexicon::real(), text), testing::lints_of(plain, Lexicon::real(), text));
    // Equality alone would also hold if both rules found nothing. The three are "long tail", "no
    // tail" and "sad TALE", so key words ignore case; "tail’s" is another word and does not match.
    EXPECT_EQ(testing::lints_of(keyed, Lexicon::real(), text).size(), 3u);

    // Key words that a match need not hold make it miss: a row must list the right ones.
    row.key_words = {"head"};
    // No unit of the text contains "head", so the part is skipped everywhere, although its pattern
    // would match three times.
    MergedRule wrong("", linting::sub_rules(row));
    EXPECT_TRUE(testing::lints_of(wrong, Lexicon::real(), text).empty());
}

TEST(TableRule, ResultForAChunkDependsOnlyOnTheChunk) {
    // What the lint group caches per chunk text must not change with what surrounds the chunk.
    TableRule rule(RuleRow{
        .pattern = words("as how"),
        .reads_context = true,
        .accept = [](const Match& m) {
            return !m.preceded_by_word([](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), "same"); });
        },
        .suggestions = {replace("as to how")},
    });
    const char* chunk = " I wonder as how it went.";
    // Each opening ends its chunk in a different way, and all but the empty one put "same" right
    // before it. If context reached across the boundary, the hook would refuse the match and the
    // result would change.
    for (const char* before : {"", "The same.", "Same,", "It is the same:", "the same\n\n"}) {
        std::string text = std::string(before) + chunk;
        Document document = Lexicon::real().parse(text);
        std::vector<std::vector<Lint>> per_chunk;
        for (Tokens c : document.iter_chunks()) {
            auto found = linting::run_on_chunk(rule, c, document.source());
            // Lints carry offsets into the whole document. Subtracting the chunk's start makes
            // them relative to the chunk, so that one expected span fits every opening.
            std::size_t start = lexoran_core::span(c)->start;
            for (Lint& l : found) l.move_by(-static_cast<std::ptrdiff_t>(start));
            if (!found.empty()) per_chunk.push_back(found);
        }
        ASSERT_EQ(per_chunk.size(), 1u) << text;
        // In the chunk, with its leading space, "as" starts at character 10 and "how" ends before
        // 16.
        EXPECT_EQ(per_chunk[0][0].span, Span(10, 16)) << text;
        EXPECT_EQ(per_chunk[0][0].suggestions[0], Suggestion::replace_with(U"as to how")) << text;
    }
}

// ---- Merged rules.

RuleRow flag(Pattern pattern, std::uint8_t priority, const char* message, TokenRange span = whole) {
    // The message serves as the row's label: it is how the tests below tell which sub-rule a kept
    // lint came from.
    return RuleRow{.pattern = std::move(pattern), .span = span, .priority = priority, .message = message};
}

TEST(MergedRule, SubRulesInOrderThenOverlapsRemoved) {
    struct Row {
        const char* what;
        std::vector<RuleRow> parts;
        const char* text;
        std::vector<std::pair<Span, std::string>> kept;
    };
    // Overlaps are settled by start, then length, then priority, then sub-rule order. "to big" at
    // 0 to 6 with priority 127 beats "big" at 3 to 6 with priority 0, because priority is compared
    // for equal spans alone. The last row shows that lints without overlap are sorted by position,
    // not by sub-rule.
    const Row rows[] = {
        {"same span: the lower priority value wins, in either order",
         {flag("to", 127, "general"), flag("to", 31, "specific")},
         "to",
         {{{0, 2}, "specific"}}},
        {"same span, the other order", {flag("to", 31, "specific"), flag("to", 127, "general")}, "to",
         {{{0, 2}, "specific"}}},
        {"same span and priority: the first sub-rule's", {flag("to", 63, "first"), flag("to", 63, "second")}, "to",
         {{{0, 2}, "first"}}},
        {"different spans: the earlier start wins whatever the priority",
         {flag(words("to big"), 127, "long"), flag("big", 0, "short")},
         "to big",
         {{{0, 6}, "long"}}},
        {"equal starts: the longer wins", {flag("to", 0, "short"), flag(words("to big"), 127, "long")}, "to big",
         {{{0, 6}, "long"}}},
        {"touching lints both stay, in text order", {flag("big", 31, "b"), flag("to", 31, "a")}, "to big",
         {{{0, 2}, "a"}, {{3, 6}, "b"}}},
    };
    for (const Row& row : rows) {
        linting::SubRules parts;
        // The rows are const, so each rule is built from a copy. The merged rule then takes
        // ownership of the whole list.
        for (const RuleRow& part : row.parts) parts.push_back(std::make_unique<TableRule>(part));
        MergedRule merged("Corrects homophones.", std::move(parts));
        auto found = testing::lints_of(merged, Lexicon::real(), row.text);
        std::vector<std::pair<Span, std::string>> kept;
        for (const Lint& l : found) kept.emplace_back(l.span, l.message);
        EXPECT_EQ(kept, row.kept) << row.what;
    }
}

TEST(MergedRule, MixesRowsAndRulesAndKeepsItsDescription) {
    // This part needs the document scope: its pattern starts at a comma, which ends a chunk, so a
    // chunk run would not find it. It is combined with a row that keeps the default chunk scope.
    auto sentence_part = std::make_unique<TableRule>(
        RuleRow{.scope = Scope::Document, .pattern = seq(comma, ws, "to", sentence_terminator), .span = token(2),
                .suggestions = {replace("too")}, .priority = 63, .message = "Use `too` when expressing similarity."});
    // `sub_rules` takes plain rows and finished rules in one call. The finished rule is moved in,
    // so `sentence_part` is empty afterwards.
    MergedRule merged("Corrects homophone confusion between `to` and `too`.",
                      linting::sub_rules(flag(seq("to", ws, "big"), 127, "excess", token(0)), std::move(sentence_part)));
    EXPECT_EQ(merged.description(), "Corrects homophone confusion between `to` and `too`.");
    const RuleCase cases[] = {
        {"It is ⟦to⟧ big. Me, ⟦To⟧.",
         {lint().message("excess").priority(127),
          lint(testing::replace("Too")).message("Use `too` when expressing similarity.").priority(63)}},
    };
    testing::expect_lints(merged, Lexicon::real(), cases);
}

// ---- Context helpers.

TEST(ContextHelpers, WordBeforeAndAfterTheMatch) {
    // The returned test holds a view of `word`, not a copy, so the text must outlive it; the calls
    // here pass literals.
    auto reads = [](std::string_view word) {
        return [word](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), word); };
    };
    const auto off_limits = [](const Token& t, std::u32string_view s) {
        return eq_any_ignore_ascii_case_str(t.get_ch(s), {"back", "turn", "turned", "switch"});
    };
    struct Row {
        const char* text;  // the match is the word "limits"
        bool followed_by_the;
        bool preceded_by_off_limits_verb;
    };
    // A neighbour counts when exactly one whitespace token separates it from the match. In the
    // fourth text a space run and a line break are two tokens, so neither "turned" nor "the" is
    // seen, though both are there.
    const Row rows[] = {
        {"Turned limits the rest", true, true},
        {"turned limits", false, true},          // at the end of its chunk
        {"turned limits, the", false, true},     // a comma comes first
        {"turned  \nlimits \n the", false, false},  // two whitespace tokens on each side
        {"limits the", true, false},             // nothing before
    };
    for (const Row& row : rows) {
        Document document = testing::plain(row.text);
        // Takes the first chunk alone. For "turned limits, the" it ends at the comma, so "the" is
        // not part of the context.
        Tokens chunk = *document.iter_chunks().begin();
        // The search below has no bound, so every row's first chunk must contain the word
        // "limits".
        std::size_t at = 0;
        while (!eq_str(chunk[at].get_ch(document.source()), "limits")) ++at;
        // The context leaves out the match itself: the tokens before `at` on one side, those from
        // `at + 1` on the other. Either side may be empty, as in "limits the".
        std::optional<MatchContext> context = MatchContext{chunk.first(at), chunk.subspan(at + 1)};
        std::u32string_view source = document.source();
        // These helpers pass the token alone to the test, so the source is captured here, whereas
        // the methods of `Match` hand it over as a second argument.
        auto the = [&](const Token& t) { return reads("the")(t, source); };
        auto verb = [&](const Token& t) { return off_limits(t, source); };
        EXPECT_EQ(linting::followed_by_word(context, the), row.followed_by_the) << row.text;
        EXPECT_EQ(linting::preceded_by_word(context, verb), row.preceded_by_off_limits_verb) << row.text;
        EXPECT_FALSE(linting::followed_by_word(std::nullopt, the));
    }
}

TEST(ContextHelpers, TheOnlyTokenOfAMatch) {
    auto reads = [](std::string_view word) {
        return [word](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), word); };
    };
    Document coffin = testing::plain("a nail on the coffin on");
    // "on" stands at two places, and a second hit makes the answer null rather than the first one
    // found.
    EXPECT_EQ(linting::find_the_only_token_matching(coffin.tokens(), coffin.source(), reads("on")), nullptr);
    Document ways = testing::plain("still a ways to go");
    // Spaces count as tokens: "still" is 0, "a" 2 and "ways" 4.
    EXPECT_EQ(linting::find_the_only_token_index_matching(ways.tokens(), ways.source(), reads("ways")), 4u);
    // The result points into the document's tokens, so `ways` must stay alive while it is used.
    const Token* found = linting::find_the_only_token_matching(ways.tokens(), ways.source(), reads("go"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_ch(ways.source()), U"go");
    EXPECT_EQ(linting::find_the_only_token_index_matching(Tokens(), ways.source(), reads("go")), std::nullopt);
    // Only A to Z fold.
    Document accented = testing::plain("CAFÉ");
    // C, A and F would match in either case, but É and é are compared as different characters, so
    // the word is not found.
    EXPECT_EQ(linting::find_the_only_token_index_matching(accented.tokens(), accented.source(), reads("café")),
              std::nullopt);
}

}  // namespace
}  // namespace lexoran_core::rule_kit_tests
