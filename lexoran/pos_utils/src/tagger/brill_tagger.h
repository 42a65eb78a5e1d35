// The transformation-based tagger: base tags from a frequency dictionary, then an ordered
// list of patches that rewrite tags in context.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "patch_criteria.h"
#include "tagger/freq_dict.h"
#include "upos.h"

namespace lexoran_pos_utils {

// Changes a tag equal to `from` into `to` wherever `criteria` holds.
struct Patch {
    UPOS from;
    UPOS to;
    PatchCriteria criteria;
};

struct BrillTagger {
    FreqDict base;
    std::vector<Patch> patches;  // in application order

    // One tag (or none) per word of the sentence, in order. Patches run one after another,
    // each over the positions left to right, and see earlier changes at once.
    std::vector<std::optional<UPOS>> tag_sentence(std::span<const std::string> sentence) const;
};

}  // namespace lexoran_pos_utils
