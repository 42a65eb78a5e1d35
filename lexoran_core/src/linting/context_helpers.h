// Helpers of expression rules: the word right before or after a match, and the one token of a
// match that passes a rule's test. Each takes the rule's own test of one token and the source
// characters; the helpers only decide which token the test sees.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "linting/expr_linter.h"

namespace lexoran_core::linting {

// The word after the match, separated from it by exactly one whitespace token, passes the test;
// false without a context or with fewer than two tokens after the match.
template <class Test>
bool followed_by_word(const std::optional<MatchContext>& context, std::u32string_view source, Test&& test) {
    if (!context || context->after.size() < 2) return false;
    if (!context->after[0].kind.is_whitespace()) return false;
    return test(context->after[1], source);
}

// The word before the match, separated from it by exactly one whitespace token, passes the test.
template <class Test>
bool preceded_by_word(const std::optional<MatchContext>& context, std::u32string_view source, Test&& test) {
    if (!context || context->before.size() < 2) return false;
    std::size_t n = context->before.size();
    if (!context->before[n - 1].kind.is_whitespace()) return false;
    return test(context->before[n - 2], source);
}

// The index of the only token of the run that passes the test; none for none or several.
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

// The only token of the run that passes the test, or null.
template <class Test>
const Token* find_the_only_token_matching(Tokens tokens, std::u32string_view source, Test&& test) {
    auto index = find_the_only_token_index_matching(tokens, source, std::forward<Test>(test));
    return index ? &tokens[*index] : nullptr;
}

}  // namespace lexoran_core::linting
