// Derived-word matching.
#include "text/patterns/derived_from.h"

#include "text/expr/unit_memo.h"
#include "text/utf8_text.h"

namespace lexoran_core::patterns {

DerivedFrom DerivedFrom::new_from_str(std::string_view word) { return new_from_chars(decode_utf8_lossy(word)); }

bool DerivedFrom::matches_token(const Token& token, std::u32string_view source) const {
    const auto* metadata = token.kind.metadata();
    if (!metadata) return false;
    // The recorded base word is compared first, so the token's own id is needed only when that
    // fails.
    if (metadata->derived_from == target_) return true;
    // Accepts the target word itself, whose metadata need not name a base.
    return expr::UnitMemo::word_id_of(token, source) == target_;
}

}  // namespace lexoran_core::patterns
