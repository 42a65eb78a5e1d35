// Helpers for expression rules that decide from the word right before or after their match, or
// that must find the one token of their match they correct. Each takes the rule's own test of
// one token; the helper only decides which token the test sees and what the answer means.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "linting/expr_linter.h"

namespace lexoran_core::linting {

// The word after the match, separated from it by exactly one whitespace token, passes the
// test. False without a context, at the end of the unit, or with anything else in between.
template <class Test>
bool followed_by_word(const std::optional<MatchContext>& context, Test&& test) {
    if (!context) return false;
    Tokens after = context->after;
    return after.size() >= 2 && after[0].kind.is_whitespace() && test(after[1]);
}

// The same for the word before the match.
template <class Test>
bool preceded_by_word(const std::optional<MatchContext>& context, Test&& test) {
    if (!context) return false;
    Tokens before = context->before;
    return before.size() >= 2 && before.back().kind.is_whitespace() && test(before[before.size() - 2]);
}

// The position of the one token of the run that passes `test(token, source)`; none when no
// token or more than one does.
template <class Test>
std::optional<std::size_t> find_the_only_token_index_matching(Tokens tokens, std::u32string_view source, Test&& test) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!test(tokens[i], source)) continue;
        if (found) return std::nullopt;
        found = i;
    }
    return found;
}

// The same, giving the token itself; null when there is not exactly one.
template <class Test>
const Token* find_the_only_token_matching(Tokens tokens, std::u32string_view source, Test&& test) {
    auto index = find_the_only_token_index_matching(tokens, source, std::forward<Test>(test));
    return index ? &tokens[*index] : nullptr;
}

}  // namespace lexoran_core::linting
