// Tagging one sentence: base tags, then every patch in place.
#include "tagger/brill_tagger.h"

namespace lexoran_pos_utils {

std::vector<std::optional<UPOS>> BrillTagger::tag_sentence(std::span<const std::string> sentence) const {
    std::vector<std::optional<UPOS>> tags;
    tags.reserve(sentence.size());
    for (const auto& word : sentence) tags.push_back(base.get(word));
    // Noun-phrase flags do not exist yet while tagging.
    static const std::vector<bool> no_flags;
    for (const auto& patch : patches) {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if (tags[i] == patch.from && patch.criteria.fulfils(sentence, tags, no_flags, i)) {
                tags[i] = patch.to;
            }
        }
    }
    return tags;
}

}  // namespace lexoran_pos_utils
