// Whether a word is spoken with a vowel sound ("an"), a consonant sound ("a") or either.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/dict_word_metadata.h"

namespace lexoran_core::indefinite_article {

enum class InitialSound : std::uint8_t {
    Vowel,      // takes "an"
    Consonant,  // takes "a"
    Either,     // both are right
};

// None only for an empty word.
std::optional<InitialSound> starts_with_vowel(std::u32string_view word, Dialect dialect);

}  // namespace lexoran_core::indefinite_article
