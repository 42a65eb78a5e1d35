// One way an affix attaches: text taken off one end of the word, text put in its place, and the
// condition the word must meet at that end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lexicon/wordfile/error.h"
#include "lexicon/wordfile/matcher.h"

namespace lexoran_core::spell::wordfile {

enum class AffixEntryKind : std::uint8_t { Suffix, Prefix };

struct AffixReplacement {
    std::u32string remove;
    std::u32string add;
    Matcher condition;

    // The derived word, when the condition matches and the word has `remove` at that end. The
    // condition and the removal are both tested on the word as it is.
    std::optional<std::u32string> apply(std::u32string_view word, AffixEntryKind kind) const;
};

// As read from the annotations.
struct HumanReadableAffixReplacement {
    std::string remove;
    std::string add;
    std::string condition;

    std::variant<AffixReplacement, Error> to_normal() const;
};

}  // namespace lexoran_core::spell::wordfile
