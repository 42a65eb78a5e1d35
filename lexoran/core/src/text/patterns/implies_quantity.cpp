// Quantity words.
#include "text/patterns/implies_quantity.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "text/char_string.h"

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
    // These count more than one whatever their determiner data says ("many hrs" is hours).
    if (eq_any_ignore_ascii_case_str(token.get_ch(source),
                                     {"many", "several", "few", "both", "these", "those", "various", "numerous"})) {
        return true;
    }
    // Other determiner data answers next: the word list marks "a", "this" and "each" so.
    if (token.kind.is_determiner()) return false;
    if (text_is(token, source, U"a") || text_is(token, source, U"an")) return false;
    return std::nullopt;
}

}  // namespace lexoran_core::patterns
