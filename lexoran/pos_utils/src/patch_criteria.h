// The conditions under which a tagger patch rewrites a tag: tests of nearby tags, words and
// noun-phrase flags, and the conjunction of two conditions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "upos.h"

namespace lexoran_pos_utils {

struct PatchCriteria;

namespace criteria {

struct WordIsTaggedWith {
    std::int64_t relative;
    UPOS is_tagged;
};
struct AnyWordIsTaggedWith {
    std::int64_t max_relative;
    UPOS is_tagged;
};
struct SandwichTaggedWith {
    UPOS prev_word_tagged;
    UPOS post_word_tagged;
};
struct WordIs {
    std::int64_t relative;
    std::string word;  // UTF-8
};
struct NounPhraseAt {
    bool is_np;
    std::int64_t relative;
};
struct Combined {
    std::unique_ptr<PatchCriteria> a;
    std::unique_ptr<PatchCriteria> b;
};

}  // namespace criteria

struct PatchCriteria {
    // The variants in their fixed order; the reader names them in this order too.
    using Variant = std::variant<criteria::WordIsTaggedWith, criteria::AnyWordIsTaggedWith,
                                 criteria::SandwichTaggedWith, criteria::WordIs, criteria::NounPhraseAt,
                                 criteria::Combined>;
    Variant value;

    // Whether the condition holds at `index`. `words` are UTF-8 texts; `np_flags` may be
    // shorter than the sentence or empty. Positions outside the lists make a test false.
    bool fulfils(std::span<const std::string> words, std::span<const std::optional<UPOS>> tags,
                 const std::vector<bool>& np_flags, std::size_t index) const;
};

// The WordIs comparison: scalar value by scalar value over the shorter of the two texts,
// folding only A to Z; so a prefix of either side matches.
bool word_is_match(std::string_view word, std::string_view wanted);

}  // namespace lexoran_pos_utils
