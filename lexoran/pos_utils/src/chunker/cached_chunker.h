// A cache of recent sentences in front of another chunker: the same words with the same tags
// give the stored flags without running the inner chunker.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chunker/chunker.h"
#include "common/lru_cache.h"

namespace lexoran_pos_utils {

// Owned copies of one call's arguments.
struct CacheKey {
    std::vector<std::string> sentence;
    std::vector<std::optional<UPOS>> tags;

    CacheKey(std::span<const std::string> sentence, std::span<const std::optional<UPOS>> tags);
    bool operator==(const CacheKey&) const = default;
};

struct CacheKeyHash {
    std::size_t operator()(const CacheKey& key) const;
};

class CachedChunker : public Chunker {
public:
    static constexpr std::size_t CAPACITY = 10000;

    explicit CachedChunker(std::unique_ptr<Chunker> inner);

    std::vector<bool> chunk_sentence(std::span<const std::string> sentence,
                                     std::span<const std::optional<UPOS>> tags) override;

    Chunker& inner() { return *inner_; }
    // Entries stored; 0 once the cache has failed.
    std::size_t cached_sentences();

private:
    std::unique_ptr<Chunker> inner_;
    std::mutex mutex_;
    // Set when a call fails while holding the lock; from then on the cache is skipped.
    bool failed_ = false;
    common::LruCache<CacheKey, std::vector<bool>, CacheKeyHash> cache_{CAPACITY};
};

}  // namespace lexoran_pos_utils
