// Tagging one sentence: base tags, then every patch in place.
#include "tagger/brill_tagger.h"

#include <bit>
#include <cstdint>

namespace lexoran_pos_utils {

std::vector<std::optional<UPOS>> BrillTagger::tag_sentence(std::span<const std::string> sentence) const {
    std::vector<std::optional<UPOS>> tags;
    tags.reserve(sentence.size());
    for (const auto& word : sentence) tags.push_back(base.get(word));
    // Where each tag stands, a bit a word, so that a patch visits only the words holding its
    // `from` tag, in order. A patch changes only the word it visits, so every later word shows
    // it the tag a scan of all words would.
    const std::size_t stride = (tags.size() + 63) / 64;
    std::vector<std::uint64_t> words_with(UPOS_COUNT * stride, 0);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i]) words_with[static_cast<std::size_t>(*tags[i]) * stride + i / 64] |= std::uint64_t{1} << (i % 64);
    }
    // Noun-phrase flags do not exist yet while tagging.
    static const std::vector<bool> no_flags;
    for (const auto& patch : patches) {
        std::uint64_t* const from = &words_with[static_cast<std::size_t>(patch.from) * stride];
        std::uint64_t* const to = &words_with[static_cast<std::size_t>(patch.to) * stride];
        for (std::size_t w = 0; w < stride; ++w) {
            for (std::uint64_t pending = from[w]; pending != 0; pending &= pending - 1) {
                const auto bit = static_cast<std::size_t>(std::countr_zero(pending));
                const std::size_t i = w * 64 + bit;
                if (!patch.criteria.fulfils(sentence, tags, no_flags, i)) continue;
                tags[i] = patch.to;
                from[w] &= ~(std::uint64_t{1} << bit);
                to[w] |= std::uint64_t{1} << bit;
            }
        }
    }
    return tags;
}

}  // namespace lexoran_pos_utils
