// One word token with metadata that is any form of a target word: derived from it, or the word
// itself in any letter case.
#pragma once

#include <string_view>

#include "text/word_id.h"
#include "text/patterns/pattern.h"

namespace lexoran_core::patterns {

class DerivedFrom final : public SingleTokenPattern {
public:
    explicit DerivedFrom(spell::WordId target) : target_(target) {}
    static DerivedFrom new_from_str(std::string_view word);
    static DerivedFrom new_from_chars(std::u32string_view word) {
        return DerivedFrom(spell::WordId::from_word_chars(word));
    }

    // A word without metadata never passes, even when its text is the target word.
    bool matches_token(const Token& token, std::u32string_view source) const override;

private:
    spell::WordId target_;
};

}  // namespace lexoran_core::patterns
