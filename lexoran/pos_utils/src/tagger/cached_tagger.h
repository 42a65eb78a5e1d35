// A cache of recent sentences in front of the tagger: the same words give the stored tags
// without running the patches again. Each thread keeps one beside its chunker, so that
// re-checking a text tags only the sentences that changed.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/lru_cache.h"
#include "tagger/brill_tagger.h"

namespace lexoran_pos_utils {

struct SentenceHash {
    std::size_t operator()(const std::vector<std::string>& sentence) const;
};

class CachedTagger {
public:
    static constexpr std::size_t CAPACITY = 10000;

    explicit CachedTagger(std::shared_ptr<const BrillTagger> inner);

    // What the inner tagger gives for the sentence.
    std::vector<std::optional<UPOS>> tag_sentence(std::span<const std::string> sentence);

    const BrillTagger& inner() const { return *inner_; }
    std::size_t cached_sentences();

private:
    std::shared_ptr<const BrillTagger> inner_;
    std::mutex mutex_;
    common::LruCache<std::vector<std::string>, std::vector<std::optional<UPOS>>, SentenceHash> cache_{CAPACITY};
};

}  // namespace lexoran_pos_utils
