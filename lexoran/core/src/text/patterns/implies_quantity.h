// A quantity word at the cursor (a number, a determiner, "a", "an", "many"), and whether it
// calls for a plural noun after it.
#pragma once

#include "text/patterns/pattern.h"

namespace lexoran_core::patterns {

class ImpliesQuantity final : public SingleTokenPattern {
public:
    // A word without metadata never matches.
    bool matches_token(const Token& token, std::u32string_view source) const override;

    // A number other than 1 and -1 is plural, and so are "many", "several", "few", "both",
    // "these", "those", "various" and "numerous"; another word carrying determiner data is not,
    // nor are "a" and "an"; anything else has no answer.
    static std::optional<bool> implies_plurality(const Token& token, std::u32string_view source);
};

}  // namespace lexoran_core::patterns
