// Lint kinds, suggestions, expression rules run over documents, and the overlap pruning passes.
#include <gtest/gtest.h>

#include "linting/expr_linter.h"
#include "linting/lint.h"
#include "linting/remove_overlaps.h"
#include "text/document.h"

namespace lexoran_core {
namespace {

using linting::Lint;
using linting::LintKind;
using linting::Suggestion;

// Keys are compared exactly: a lower-case first letter, an inner space or an empty string gives
// nullopt. "WordOrder" is refused too although LintKind has an enumerator of that name, so the key
// lookup covers fewer names than the enum does.
TEST(LintKind, FromStringKey) {
    EXPECT_EQ(linting::lint_kind_from_string_key("Spelling"), LintKind::Spelling);
    EXPECT_EQ(linting::lint_kind_from_string_key("Agreement"), LintKind::Agreement);
    EXPECT_EQ(linting::lint_kind_from_string_key("WordChoice"), LintKind::WordChoice);
    EXPECT_EQ(linting::lint_kind_from_string_key("Usage"), LintKind::Usage);
    for (const char* bad : {"spelling", "WordOrder", "Word Choice", ""}) {
        EXPECT_EQ(linting::lint_kind_from_string_key(bad), std::nullopt) << bad;
    }
    // The numeric values are pinned as well as the names. Adding or moving an enumerator ahead of
    // these two shifts them and fails here.
    EXPECT_EQ(static_cast<int>(LintKind::Miscellaneous), 8);
    EXPECT_EQ(static_cast<int>(LintKind::WordOrder), 20);
}

// The replacement's own capitals don't survive; the template decides the case. "their" becomes
// "Their" after "There" and "THEIR" after "THERE", while "Mixed" drops to "mixed" because "42" has
// no letters to copy from. "bought" is one letter longer than "BOUGH", and its extra last letter
// still comes out in upper case.
TEST(Suggestion, ReplaceWithMatchCase) {
    struct Row {
        std::string replacement;
        std::u32string templ;
        std::u32string expected;
    };
    const Row rows[] = {
        {"their", U"There", U"Their"}, {"their", U"THERE", U"THEIR"}, {"their", U"there", U"their"},
        {"a lot", U"Alot", U"A lot"},  {"Mixed", U"42", U"mixed"},    {"bought", U"BOUGH", U"BOUGHT"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Suggestion::replace_with_match_case_str(r.replacement, r.templ), Suggestion::replace_with(r.expected));
    }
    EXPECT_EQ(Suggestion::replace_with_match_case(U"x", U"Y").kind(), Suggestion::Kind::ReplaceWith);
    EXPECT_EQ(Suggestion::remove().kind(), Suggestion::Kind::Remove);
    EXPECT_NE(Suggestion::insert_after(U"s"), Suggestion::replace_with(U"s"));

    // One suggestion comes back per text, in the order given, with the template's case applied to
    // each separately. "its" turns into "ITS" even though the template has an apostrophe where the
    // "s" stands.
    const std::string_view texts[] = {"its", "it's"};
    EXPECT_EQ(linting::to_replace_suggestions(texts, U"IT'S"),
              (std::vector<Suggestion>{Suggestion::replace_with(U"ITS"), Suggestion::replace_with(U"IT'S")}));
}

TEST(Suggestion, FromPhraseTables) {
    // A pair maps one wrong phrase to one right phrase, while a row maps a list of wrong phrases
    // to a list of right ones. The rows hold spans over wrongs and rights, so those arrays must
    // stay alive for as long as the rows are read.
    const std::pair<std::string_view, std::string_view> pairs[] = {{"alot", "a lot"}, {"alright", "all right"}};
    const std::string_view wrongs[] = {"alot", "allot"};
    const std::string_view rights[] = {"a lot", "allot"};
    const std::pair<std::span<const std::string_view>, std::span<const std::string_view>> rows[] = {{wrongs, rights}};

    linting::PhraseReplacementTables one_table{pairs, {}};
    EXPECT_EQ(linting::phrase_table_suggestions(one_table, U"Alot"), (std::vector{Suggestion::replace_with(U"A lot")}));
    EXPECT_EQ(linting::phrase_table_suggestions(one_table, U"alot"), (std::vector{Suggestion::replace_with(U"a lot")}));
    EXPECT_EQ(linting::phrase_table_suggestions(one_table, U"ALOT"), (std::vector{Suggestion::replace_with(U"A LOT")}));
    // Lookup goes by the wrong side alone. "a lot" appears just as a correction, so it finds
    // nothing, and text that is already right gets no suggestion.
    EXPECT_TRUE(linting::phrase_table_suggestions(one_table, U"a lot").empty());

    linting::PhraseReplacementTables both{pairs, rows};
    // "alot" is listed in both tables, and the results are joined without removing duplicates: the
    // pair gives "a lot", then the row gives its whole right-hand list, "a lot" and "allot".
    EXPECT_EQ(linting::phrase_table_suggestions(both, U"alot"),
              (std::vector{Suggestion::replace_with(U"a lot"), Suggestion::replace_with(U"a lot"),
                           Suggestion::replace_with(U"allot")}));
}

// The span is half-open and counts characters. Fields not set here keep Lint's defaults, so two
// lints built with the same arguments compare equal.
Lint at(std::size_t start, std::size_t end, std::uint8_t priority = 31, std::string message = {}) {
    Lint l;
    l.span = Span(start, end);
    l.priority = priority;
    l.message = std::move(message);
    return l;
}

// Keeps the order of the lints, so comparing its result with a list of spans checks order and
// number as well as positions.
std::vector<Span> spans_of(const std::vector<Lint>& lints) {
    std::vector<Span> out;
    for (const auto& l : lints) out.push_back(l.span);
    return out;
}

// The order of precedence is earliest start, then greatest length, then lowest priority number,
// then input order. A lint that overlaps one already kept is dropped.
TEST(RemoveOverlaps, KeepsFirstLongestThenLowestPriority) {
    struct Row {
        std::vector<Lint> input;
        std::vector<Span> kept;
    };
    // In the first row [0, 10) wins over [5, 8) despite priority 127 against 0, since priority
    // doesn't count until start and length are equal. [0, 5) and [5, 9) share a boundary but no
    // character, so both stay. The [8, 9), [0, 2) row shows that the result is sorted by start
    // even when nothing is removed.
    const Row rows[] = {
        {{at(0, 10, 127), at(5, 8, 0)}, {Span(0, 10)}},
        {{at(0, 3), at(0, 7)}, {Span(0, 7)}},
        {{at(0, 5), at(5, 9)}, {Span(0, 5), Span(5, 9)}},
        {{at(8, 9), at(0, 2)}, {Span(0, 2), Span(8, 9)}},
        {{}, {}},
        {{at(4, 6)}, {Span(4, 6)}},
    };
    for (const auto& r : rows) {
        // The pass edits its argument in place and the rows are const, so it works on a copy.
        auto lints = r.input;
        remove_overlaps(lints);
        EXPECT_EQ(spans_of(lints), r.kept);
    }
    // The lint with the lower number wins although it comes second in the input, so this can't
    // pass by input order alone.
    std::vector<Lint> same_span = {at(3, 7, 127, "high"), at(3, 7, 31, "low")};
    remove_overlaps(same_span);
    ASSERT_EQ(same_span.size(), 1u);
    EXPECT_EQ(same_span[0].message, "low");
    // With span and priority both equal, the earlier entry has to survive. A sort that doesn't
    // preserve the order of equal elements could break this.
    std::vector<Lint> equal_priority = {at(3, 7, 31, "first"), at(3, 7, 31, "second")};
    remove_overlaps(equal_priority);
    ASSERT_EQ(equal_priority.size(), 1u);
    EXPECT_EQ(equal_priority[0].message, "first");
}

// Matches a fixed token span when the cursor is at its start; nothing elsewhere.
class FixedMatch final : public expr::Expr {
public:
    explicit FixedMatch(Span match) : match_(match) {}
    // match_ holds token indices, not character positions, and it is returned without being
    // compared with the number of tokens.
    std::optional<Span> run(std::size_t cursor, Tokens, std::u32string_view) const override {
        if (cursor == match_.start) return match_;
        return std::nullopt;
    }

private:
    Span match_;
};

// Two words with one whitespace token between them.
class TwoWords final : public expr::Expr {
public:
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view) const override {
        // The bound is checked before any token is read. Writing it as cursor + 2 < size, not as
        // size - 2, keeps it right for lists of fewer than two tokens, where the unsigned
        // subtraction would wrap.
        if (cursor + 2 < tokens.size() && tokens[cursor].kind.is_word() && tokens[cursor + 1].kind.is_whitespace() &&
            tokens[cursor + 2].kind.is_word()) {
            // The returned span counts tokens and includes the whitespace, so it is three long.
            return Span(cursor, cursor + 3);
        }
        return std::nullopt;
    }
};

TEST(RemoveLintsOverlappingExpr, RemovesOnlyTrueOverlaps) {
    // Characters: "aaaa bb ccc" gives tokens [0,4) [4,5) [5,7) [7,8) [8,11).
    auto doc = Document::new_basic_tokenize("aaaa bb ccc", PlainEnglish());
    std::vector<Lint> lints = {at(4, 5), at(3, 5), at(5, 5), at(6, 6), at(4, 6), at(0, 2)};

    auto untouched = lints;
    // The document has five tokens, so a match scripted for index 9 is out of reach and the list
    // must come back unchanged.
    remove_lints_overlapping_expr(FixedMatch(Span(9, 9)), doc, untouched);
    EXPECT_EQ(untouched, lints);

    // Characters [5, 11): [4, 5) and the empty [5, 5) only touch it, [4, 6) reaches into it.
    remove_lints_overlapping_expr(FixedMatch(Span(2, 5)), doc, lints);  // characters [5, 11)
    // The empty [6, 6) lies strictly inside [5, 11) and is removed, while the empty [5, 5) on its
    // edge stays. The survivors keep their input order, with [0, 2) still last; unlike
    // remove_overlaps, this pass doesn't sort.
    EXPECT_EQ(spans_of(lints), (std::vector<Span>{Span(4, 5), Span(3, 5), Span(5, 5), Span(0, 2)}));

    std::vector<Lint> none;
    // TwoWords does match in this document, so the empty list is met together with a real match.
    remove_lints_overlapping_expr(TwoWords(), doc, none);
    EXPECT_TRUE(none.empty());
}

// Records every call it gets and reports a lint over each match.
class RecordingRule : public linting::ExprLinter {
public:
    const expr::Expr& expr() const override { return expr_; }
    std::optional<Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                   std::optional<linting::MatchContext> context) const override {
        // before and after can be nullopt for two reasons: no context was passed, or there is no
        // text on that side of the match. had_context tells the two apart. The matched text is
        // dereferenced without a check, so the match must contain at least one token.
        calls.push_back({*get_ch(matched, source), context ? get_ch(context->before, source) : std::nullopt,
                         context ? get_ch(context->after, source) : std::nullopt, context.has_value()});
        Lint l;
        // span() turns the matched tokens into the character range they cover, which is the unit
        // that lints use.
        l.span = *span(matched);
        return l;
    }
    std::string_view description() const override { return "records matches"; }

    // The texts are views, not copies, so the document a rule ran on must still exist when its
    // calls are read.
    struct Call {
        std::u32string_view matched;
        std::optional<std::u32string_view> before, after;
        bool had_context;
    };
    // Mutable because the matching method that fills it is const.
    mutable std::vector<Call> calls;

private:
    TwoWords expr_;
};

TEST(ExprLinter, RunsMatchesWithContext) {
    auto doc = Document::new_basic_tokenize("one two three", PlainEnglish());
    RecordingRule rule;
    auto lints = rule.lint(doc);
    // "two three" would match as well, but it begins at token 2, inside the first match over
    // tokens [0, 3), so the rule is called once. The ASSERT stops the test before calls[0] is read
    // from an empty vector.
    ASSERT_EQ(rule.calls.size(), 1u);
    EXPECT_EQ(rule.calls[0].matched, U"one two");
    EXPECT_EQ(rule.calls[0].before, std::nullopt);
    EXPECT_EQ(rule.calls[0].after, U" three");
    EXPECT_EQ(spans_of(lints), (std::vector<Span>{Span(0, 7)}));
}

TEST(ExprLinter, MatchesStayInsideTheirUnit) {
    // "ab cd" | ", ef" | " gh." | " ij kl"
    auto doc = Document::new_basic_tokenize("ab cd, ef gh. ij kl", PlainEnglish());
    RecordingRule in_chunks;
    EXPECT_EQ(spans_of(in_chunks.lint(doc)), (std::vector<Span>{Span(0, 5), Span(7, 12), Span(14, 19)}));
    // Context ends at the edge of the unit. Before "ef gh" just the space is left, because the
    // comma belongs to the previous chunk.
    EXPECT_EQ(in_chunks.calls[1].before, U" ");
    EXPECT_EQ(in_chunks.calls[1].after, U".");

    class SentenceRule final : public RecordingRule {
    public:
        // Changes nothing but the unit, so any difference from in_chunks comes from how the
        // document is divided.
        linting::Unit unit() const override { return linting::Unit::Sentence; }
    };
    SentenceRule in_sentences;
    EXPECT_EQ(spans_of(in_sentences.lint(doc)), (std::vector<Span>{Span(0, 5), Span(7, 12), Span(14, 19)}));
    // The spans equal those of the chunk run, but the context now reaches back over the comma to
    // the start of the sentence. It still stops at the full stop, which is why "ij kl" has a
    // single space before it.
    EXPECT_EQ(in_sentences.calls[1].before, U"ab cd, ");
    EXPECT_EQ(in_sentences.calls[2].before, U" ");
    EXPECT_EQ(in_sentences.calls[2].after, std::nullopt);  // nothing after the match
}

// A rule may override either matching method. PlainRule supplies the one without context and is
// still reached through lint(); RecordingRule supplies the one with context and is reached through
// match_to_lint(), which then passes no context.
TEST(ExprLinter, DefaultMatchOperationsForwardWithoutContext) {
    class PlainRule final : public linting::ExprLinter {
    public:
        const expr::Expr& expr() const override { return expr_; }
        std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view) const override {
            Lint l;
            l.span = *span(matched);
            l.message = "plain";
            return l;
        }
        std::string_view description() const override { return "plain"; }

    private:
        TwoWords expr_;
    };
    auto doc = Document::new_basic_tokenize("one two", PlainEnglish());
    PlainRule plain;
    auto lints = plain.lint(doc);
    ASSERT_EQ(lints.size(), 1u);
    EXPECT_EQ(lints[0].message, "plain");

    RecordingRule recording;
    auto direct = recording.match_to_lint(doc.tokens(), doc.source());
    ASSERT_TRUE(direct);
    EXPECT_FALSE(recording.calls[0].had_context);
}

TEST(ExprLinter, RunOnChunkKeepsDocumentOffsets) {
    auto doc = Document::new_basic_tokenize("x, one two", PlainEnglish());
    RecordingRule rule;
    // Skips "x" and the comma, so the chunk begins with the space at character 2.
    Tokens second_chunk = Tokens(doc.tokens()).subspan(2);
    auto lints = linting::run_on_chunk(rule, second_chunk, doc.source());
    // Tokens carry their positions in the whole document, so "one two" is reported at [3, 10) and
    // not relative to the chunk. This needs the full source passed next to the partial token list.
    EXPECT_EQ(spans_of(lints), (std::vector<Span>{Span(3, 10)}));
    EXPECT_EQ(rule.calls[0].before, U" ");
}

// The offset is signed and moves both ends, so the length of 4 is kept in both directions.
TEST(Lint, MovesByAnOffset) {
    Lint l = at(10, 14);
    l.move_by(-10);
    EXPECT_EQ(l.span, Span(0, 4));
    l.move_by(3);
    EXPECT_EQ(l.span, Span(3, 7));
}

}  // namespace
}  // namespace lexoran_core

namespace lexoran_core {
namespace {

TEST(TokenPredicate, MatchesOneTokenWhereTheTestHolds) {
    auto doc = Document::new_basic_tokenize("a, b", PlainEnglish());
    expr::TokenPredicate is_comma([](const Token& t, std::u32string_view) { return t.kind.is_comma(); });
    EXPECT_EQ(is_comma.run(1, doc.tokens(), doc.source()), Span(1, 2));
    EXPECT_EQ(is_comma.run(0, doc.tokens(), doc.source()), std::nullopt);
    // A cursor equal to the token count is a valid end position and gives no match. Anything
    // beyond it is a broken precondition: with four tokens here, cursor 9 ends the process with a
    // message, which EXPECT_DEATH observes in a child process.
    EXPECT_EQ(is_comma.run(doc.tokens().size(), doc.tokens(), doc.source()), std::nullopt);
    std::vector<Span> found;
    for (Span m : expr::iter_matches(is_comma, doc.tokens(), doc.source())) found.push_back(m);
    EXPECT_EQ(found, (std::vector<Span>{Span(1, 2)}));
    EXPECT_DEATH(is_comma.run(9, doc.tokens(), doc.source()), "Failed to get content for span.");
}

}  // namespace
}  // namespace lexoran_core

namespace lexoran_core {
namespace {

// Answers a fixed span (or nothing) for each cursor.
class ScriptedExpr final : public expr::Expr {
public:
    explicit ScriptedExpr(std::vector<std::optional<Span>> answers) : answers_(std::move(answers)) {}
    std::optional<Span> run(std::size_t cursor, Tokens, std::u32string_view) const override {
        tried.push_back(cursor);
        // Cursors beyond the script get no match, so a script may be shorter than the token list.
        return cursor < answers_.size() ? answers_[cursor] : std::nullopt;
    }
    // Records cursors in the order they are tried, which shows how the iterator walks; mutable
    // because run() is const.
    mutable std::vector<std::size_t> tried;

private:
    std::vector<std::optional<Span>> answers_;
};

TEST(IterMatches, ReportsNonOverlappingMatchesInCursorOrder) {
    auto doc = Document::new_basic_tokenize("a b c d e", PlainEnglish());  // nine tokens
    // The index in this list is the cursor that gets the answer, one entry for each of the nine
    // tokens.
    ScriptedExpr scripted({Span(0, 3), Span(1, 2), Span(2, 2), Span(3, 3), std::nullopt, Span(4, 6), Span(5, 7),
                           Span(3, 8), std::nullopt});
    std::vector<Span> found;
    for (Span m : expr::iter_matches_in_doc(scripted, doc)) found.push_back(m);
    // [1, 2) and [2, 2) start inside [0, 3); [3, 3) is an empty match after it; [5, 7) overlaps
    // [4, 6); [3, 8) starts before its cursor and before the end of the last match.
    EXPECT_EQ(found, (std::vector<Span>{Span(0, 3), Span(3, 3), Span(4, 6)}));
    // The iterator doesn't jump to the end of a match. Cursors 1 and 2 are still tried after [0,
    // 3) was found, and their answers are then discarded.
    EXPECT_EQ(scripted.tried, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    Document empty;
    // The script would answer at cursor 0, so an empty result together with an empty tried list
    // proves that the expression isn't run at all on a document without tokens.
    ScriptedExpr anywhere({Span(0, 0)});
    EXPECT_EQ(expr::iter_matches_in_doc(anywhere, empty).begin(), std::default_sentinel);
    EXPECT_TRUE(anywhere.tried.empty());
}

}  // namespace
}  // namespace lexoran_core
