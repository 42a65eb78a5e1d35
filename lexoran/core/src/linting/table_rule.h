// Expression rules as table rows: a rule that is only a pattern, a span, fixed suggestions, a
// message, a kind and a priority is a `RuleRow`, and `TableRule` runs it. A rule that needs
// logic adds a small hook to its row: `accept` for further tests of a match, `make` to build
// the lint itself from the match.
//
//     const RuleRow kCautionaryTale{
//         .name = "CautionaryTale",
//         .pattern = seq(word_set({"cautionary", "inspirational"}), ws, "tail"),
//         .span = last_token,
//         .suggestions = {replace("tale")},
//         .kind = LintKind::Miscellaneous,
//         .priority = 31,
//         .message = "Did you mean `tale` (story)?",
//         .description = "Corrects confusion between `tale` (story) and `tail` (appendage) in common phrases.",
//     };
//
// Fields are given in declaration order; rows are built when the program starts, their
// expressions when a rule is constructed from them. Texts are views: give literals.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/dict_word_metadata.h"
#include "text/dictionary.h"
#include "linting/context_helpers.h"
#include "linting/expr_linter.h"
#include "linting/pattern_notation.h"
#include "linting/rule_examples.h"

namespace lexoran_core::linting::kit {

// Tokens `first` to `last` of a match, both included and counted from 0, whitespace tokens
// too; a negative index counts back from the end (-1 is the last token).
struct TokenRange {
    int first = 0;
    int last = -1;
    // The range is the value of the first of the pattern's `rows` that matches the match again.
    bool from_rows = false;
    // The range is the one token whose text is this lower-case word (A to Z folded); none when
    // no token or several read it.
    std::string_view only_reading = {};

    // The range as token indices of a match of `count` tokens; none when it lies outside.
    std::optional<Span> within(std::size_t count) const;
};

inline constexpr TokenRange whole{0, -1};
inline constexpr TokenRange last_token{-1, -1};
constexpr TokenRange token(int index) { return {index, index}; }
constexpr TokenRange tokens(int first, int last) { return {first, last}; }
// For a pattern of `rows` whose values are token ranges.
inline constexpr TokenRange row_range{0, -1, true};
constexpr TokenRange the_only_token(std::string_view lower_word) { return {0, 0, false, lower_word}; }

struct Match;

// One suggestion of a row. A replacement copies, letter by letter, the case of the lint's text
// unless it is written to take another range's case or to be used exactly as written.
struct Fix {
    enum class Kind : std::uint8_t { ReplaceMatchingCase, ReplaceExactly, InsertAfter, Remove };

    Kind kind = Kind::ReplaceMatchingCase;
    std::string_view text;
    std::optional<TokenRange> case_of;  // the tokens whose case a replacement copies

    constexpr Fix matching_case_of(TokenRange range) const {
        Fix fix = *this;
        fix.case_of = range;
        return fix;
    }
    Suggestion make(const Match& match, std::u32string_view lint_text) const;
};

constexpr Fix replace(std::string_view text) { return {Fix::Kind::ReplaceMatchingCase, text, std::nullopt}; }
constexpr Fix replace_exactly(std::string_view text) { return {Fix::Kind::ReplaceExactly, text, std::nullopt}; }
constexpr Fix insert_after(std::string_view text) { return {Fix::Kind::InsertAfter, text, std::nullopt}; }
constexpr Fix remove() { return {Fix::Kind::Remove, {}, std::nullopt}; }

// Where a rule's expression is matched: within each chunk, each sentence, or once over the whole
// document's token list (a sub-rule that a merged rule runs itself).
enum class Scope : std::uint8_t { Chunk, Sentence, Document };

// What the lint group passes to a rule that takes construction arguments.
struct RuleArgs {
    Dialect dialect = Dialect::American;
    std::shared_ptr<const spell::Dictionary> dictionary;
};

struct RuleRow {
    // The registered (curated) name; empty for a sub-rule.
    std::string_view name;
    Scope scope = Scope::Chunk;
    Pattern pattern;
    // Whether the hooks see the tokens around the match; without it they never do.
    bool reads_context = false;
    // Further tests a match must pass to give a lint.
    bool (*accept)(const Match&) = nullptr;
    // Builds the lint from the match instead of the fields below (which `Match::lint` still uses).
    std::optional<Lint> (*make)(const Match&) = nullptr;
    TokenRange span = whole;
    std::vector<Fix> suggestions = {};
    LintKind kind = LintKind::Miscellaneous;
    std::uint8_t priority = 31;
    // Each {} is filled, in order, with the text of one range of `message_fills` as typed.
    std::string_view message;
    std::vector<TokenRange> message_fills = {};
    std::string_view description;
    // The rule's own sentences, which the rule-example tests find in the curated group: each
    // example with its text once the first suggestions are applied, and sentences to leave alone.
    std::vector<RuleExample> examples = {};
    std::vector<std::string_view> allows = {};
    // Words of which every match holds one (A to Z folded, typographic marks read as plain):
    // as the part of a merged rule, the rule passes over the units without any of them.
    std::vector<std::string_view> key_words = {};
};

// One match as a hook sees it.
struct Match {
    Tokens tokens;
    std::u32string_view source;
    // Absent unless the row reads context and the rule was given one.
    const std::optional<MatchContext>& context;
    const RuleRow& row;
    const RuleArgs& args;
    // The rule's expression, as built from the row's pattern.
    const expr::Expr& expr;

    std::size_t size() const { return tokens.size(); }
    const Token& operator[](std::size_t i) const { return tokens[i]; }
    // The characters of token i, or of a range (empty when it lies outside the match).
    std::u32string_view text(std::size_t i) const { return tokens[i].get_ch(source); }
    std::u32string_view text(TokenRange range) const;
    // Token i's text equals the lower-case word with only A to Z folded.
    bool is(std::size_t i, std::string_view lower_word) const;
    // The index of the only token whose text is the word (A to Z folded); none for none or several.
    std::optional<std::size_t> only_token_index(std::string_view lower_word) const;
    // The word just before or after the match, across one whitespace token, passes the test of
    // (token, source); false without a context.
    template <class Test>
    bool preceded_by_word(Test&& test) const {
        return linting::preceded_by_word(context, [&](const Token& t) { return test(t, source); });
    }
    template <class Test>
    bool followed_by_word(Test&& test) const {
        return linting::followed_by_word(context, [&](const Token& t) { return test(t, source); });
    }

    // For a pattern of `rows`: the value of the first row that matches at the match's first
    // token, run over the matched tokens; null when none does or the pattern is not such a table.
    template <class Value>
    const Value* row_value() const {
        const auto* table = dynamic_cast<const expr::ExprMap<Value>*>(&expr);
        return table ? table->lookup(0, tokens, source) : nullptr;
    }

    // The row's lint over another range, with the row's suggestions, other fixes or ready
    // suggestions; none when the range lies outside the match.
    std::optional<Lint> lint(TokenRange range) const;
    std::optional<Lint> lint(TokenRange range, std::span<const Fix> fixes) const;
    std::optional<Lint> lint(TokenRange range, std::initializer_list<Fix> fixes) const {
        return lint(range, std::span<const Fix>(fixes.begin(), fixes.size()));
    }
    std::optional<Lint> lint(TokenRange range, std::vector<Suggestion> suggestions) const;
    // The row's message with its fills.
    std::string message() const;

private:
    // The range itself, or the one the rows or the only token reading a word choose.
    std::optional<TokenRange> resolved(TokenRange range) const;
};

class TableRule : public ExprLinter {
public:
    // The expression is built here, once.
    explicit TableRule(RuleRow row, RuleArgs args = {});

    // A document-scope rule runs over all tokens at once, its context the document's tokens
    // before and after the match.
    Unit unit() const override {
        switch (row_.scope) {
            case Scope::Sentence: return Unit::Sentence;
            case Scope::Document: return Unit::Document;
            case Scope::Chunk: break;
        }
        return Unit::Chunk;
    }
    const expr::Expr& expr() const override { return *expr_; }
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const override;
    std::optional<Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                   std::optional<MatchContext> context) const override;
    std::string_view description() const override { return row_.description; }
    OwnSentences own_sentences() const override { return {row_.examples, row_.allows}; }

    const RuleRow& row() const { return row_; }

private:
    std::optional<Lint> to_lint(Tokens matched, std::u32string_view source,
                                const std::optional<MatchContext>& context) const;

    RuleRow row_;
    RuleArgs args_;
    expr::BoxedExpr expr_;
};

}  // namespace lexoran_core::linting::kit
