// Running a rule row: matches to lints through the row's span, fixes, message and hooks.
#include "linting/table_rule.h"

#include "common/utf8.h"
#include "text/char_string.h"

namespace lexoran_core::linting::kit {

// Turns inclusive ends into a half-open span. For 5 tokens, {1, -2} resolves to 1 and 3 and gives
// Span(1, 4); {3, 1} is reversed and gives none, as does any range when the count is 0.
std::optional<Span> TokenRange::within(std::size_t count) const {
    auto resolve = [count](int index) -> std::optional<std::size_t> {
        // The count is made signed before a negative index is added, so -6 on 5 tokens gives -1
        // and is refused instead of wrapping to a huge position.
        auto signed_count = static_cast<long long>(count);
        long long at = index < 0 ? signed_count + index : index;
        if (at < 0 || at >= signed_count) return std::nullopt;
        return static_cast<std::size_t>(at);
    };
    auto from = resolve(first);
    auto to = resolve(last);
    if (!from || !to || *to < *from) return std::nullopt;
    return Span(*from, *to + 1);
}

// Only ReplaceMatchingCase looks at lint_text, and only when case_of is not set; the other kinds
// ignore both.
Suggestion Fix::make(const Match& match, std::u32string_view lint_text) const {
    switch (kind) {
        case Kind::ReplaceMatchingCase:
            return Suggestion::replace_with_match_case_str(text, case_of ? match.text(*case_of) : lint_text);
        case Kind::ReplaceExactly:
            // The decoded value is used without a test, so a row's text must be valid UTF-8.
            return Suggestion::replace_with(*common::utf8::decode(text));
        case Kind::InsertAfter:
            return Suggestion::insert_after(*common::utf8::decode(text));
        case Kind::Remove:
            break;
    }
    return Suggestion::remove();
}

// A word to look for takes precedence over the rows, and both over first and last, which are then
// ignored.
std::optional<TokenRange> Match::resolved(TokenRange range) const {
    if (!range.only_reading.empty()) {
        auto index = only_token_index(range.only_reading);
        if (!index) return std::nullopt;
        return token(static_cast<int>(*index));
    }
    if (!range.from_rows) return range;
    const TokenRange* chosen = row_value<TokenRange>();
    // The row's value is not resolved a second time, so it must be a plain range; one that itself
    // points to rows or to a word gives none.
    if (!chosen || chosen->from_rows || !chosen->only_reading.empty()) return std::nullopt;
    return *chosen;
}

std::u32string_view Match::text(TokenRange range) const {
    auto chosen = resolved(range);
    if (!chosen) return {};
    auto at = chosen->within(tokens.size());
    if (!at) return {};
    return get_ch(at->get_content(tokens), source).value_or(std::u32string_view());
}

bool Match::is(std::size_t i, std::string_view lower_word) const { return eq_str(text(i), lower_word); }

std::optional<std::size_t> Match::only_token_index(std::string_view lower_word) const {
    return find_the_only_token_index_matching(
        tokens, source, [lower_word](const Token& t, std::u32string_view src) { return eq_str(t.get_ch(src), lower_word); });
}

std::optional<Lint> Match::lint(TokenRange range) const { return lint(range, std::span<const Fix>(row.suggestions)); }

// The fixes are built before the range is checked. For a range outside the match they see an empty
// text, and the overload called at the end then returns none.
std::optional<Lint> Match::lint(TokenRange range, std::span<const Fix> fixes) const {
    std::u32string_view lint_text = text(range);
    std::vector<Suggestion> suggestions;
    suggestions.reserve(fixes.size());
    for (const Fix& fix : fixes) suggestions.push_back(fix.make(*this, lint_text));
    return lint(range, std::move(suggestions));
}

// The other overloads end here, so a lint made by a hook through any of them still takes its kind,
// message and priority from the row.
std::optional<Lint> Match::lint(TokenRange range, std::vector<Suggestion> suggestions) const {
    auto chosen = resolved(range);
    if (!chosen) return std::nullopt;
    auto at = chosen->within(tokens.size());
    if (!at) return std::nullopt;
    auto chars = lexoran_core::span(at->get_content(tokens));
    if (!chars) return std::nullopt;
    Lint out;
    out.span = *chars;
    out.lint_kind = row.kind;
    out.suggestions = std::move(suggestions);
    out.message = message();
    out.priority = row.priority;
    return out;
}

// With the message "Use {}, not {}." and fills reading "its" and "it's", the result is "Use its,
// not it's." Surplus fills are ignored and surplus {} stay as written. The search runs over the
// row's message, so a {} in filled text is not filled again.
std::string Match::message() const {
    if (row.message_fills.empty()) return std::string(row.message);
    std::string out;
    std::size_t from = 0;
    for (const TokenRange& fill : row.message_fills) {
        std::size_t at = row.message.find("{}", from);
        if (at == std::string_view::npos) break;
        out.append(row.message.substr(from, at - from));
        out.append(common::utf8::encode(text(fill)));
        from = at + 2;
    }
    out.append(row.message.substr(from));
    return out;
}

// The members are initialized in declaration order, so row_ must stay declared before expr_. The
// pattern is taken from row_ because the parameter has already been moved from.
TableRule::TableRule(RuleRow row, RuleArgs args)
    : row_(std::move(row)), args_(std::move(args)), expr_(row_.pattern.build()) {}

std::optional<Lint> TableRule::match_to_lint(Tokens matched, std::u32string_view source) const {
    return to_lint(matched, source, std::nullopt);
}

std::optional<Lint> TableRule::match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                          std::optional<MatchContext> context) const {
    // A row that does not declare reads_context has its context removed, so its hooks behave the
    // same whichever entry point is called.
    if (!row_.reads_context) context.reset();
    return to_lint(matched, source, context);
}

std::optional<Lint> TableRule::to_lint(Tokens matched, std::u32string_view source,
                                       const std::optional<MatchContext>& context) const {
    // The match refers to the context, the row, the arguments and the expression without owning
    // them, so a hook must not keep it after returning.
    Match match{matched, source, context, row_, args_, *expr_};
    // The order matters: make sees only matches that accept let through. Its result is final, so
    // none from it means no lint, and the row's span is then used only if the hook asks for it.
    if (row_.accept && !row_.accept(match)) return std::nullopt;
    if (row_.make) return row_.make(match);
    return match.lint(row_.span);
}

}  // namespace lexoran_core::linting::kit
