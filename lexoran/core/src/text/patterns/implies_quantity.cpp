// Quantity words.
#include "text/patterns/implies_quantity.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace lexoran_core::patterns {

namespace {

bool text_is(const Token& token, std::u32string_view source, std::u32string_view text) {
    return token.get_ch(source) == text;
}

}  // namespace

bool ImpliesQuantity::matches_token(const Token& token, std::u32string_view source) const {
    if (token.kind.is_number()) return true;
    if (!token.kind.metadata()) return false;
    return token.kind.is_determiner() || text_is(token, source, U"a") || text_is(token, source, U"an") ||
           text_is(token, source, U"many");
}

std::optional<bool> ImpliesQuantity::implies_plurality(const Token& token, std::u32string_view source) {
    if (const auto* number = token.kind.as_number()) {
        return std::fabs(std::fabs(number->value) - 1.0) > std::numeric_limits<double>::epsilon();
    }
    if (!token.kind.metadata()) return std::nullopt;
    // Determiner data answers first: the word list marks "a", "many", "few" and "several" so.
    if (token.kind.is_determiner()) return false;
    if (text_is(token, source, U"a") || text_is(token, source, U"an")) return false;
    if (text_is(token, source, U"many")) return true;
    return std::nullopt;
}

}  // namespace lexoran_core::patterns
