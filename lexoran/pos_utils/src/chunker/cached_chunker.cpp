// The sentence cache: looked up and stored under the lock, never held while the inner
// chunker runs.
#include "chunker/cached_chunker.h"

#include "common/hash.h"

namespace lexoran_pos_utils {

CacheKey::CacheKey(std::span<const std::string> sentence, std::span<const std::optional<UPOS>> tags)
    : sentence(sentence.begin(), sentence.end()), tags(tags.begin(), tags.end()) {}

std::size_t CacheKeyHash::operator()(const CacheKey& key) const {
    common::Hasher hasher(0x6E70'6368'756E'6B73);
    hasher.write_u64(key.sentence.size());
    for (const auto& word : key.sentence) hasher.write_bytes(word);
    hasher.write_u64(key.tags.size());
    for (const auto& tag : key.tags) hasher.write_u8(tag ? static_cast<std::uint8_t>(*tag) + 1 : 0);
    return hasher.finish();
}

CachedChunker::CachedChunker(std::unique_ptr<Chunker> inner) : inner_(std::move(inner)) {}

namespace {

// Runs `body` under the lock; an exception escaping it leaves the cache failed for good.
template <class F>
void guarded(std::mutex& mutex, bool& failed, F&& body) {
    std::lock_guard lock(mutex);
    if (failed) return;
    try {
        body();
    } catch (...) {
        failed = true;
        throw;
    }
}

}  // namespace

std::vector<bool> CachedChunker::chunk_sentence(std::span<const std::string> sentence,
                                                std::span<const std::optional<UPOS>> tags) {
    CacheKey key(sentence, tags);
    std::optional<std::vector<bool>> hit;
    guarded(mutex_, failed_, [&] {
        if (const auto* flags = cache_.get(key)) hit = *flags;
    });
    if (hit) return std::move(*hit);
    std::vector<bool> flags = inner_->chunk_sentence(sentence, tags);
    guarded(mutex_, failed_, [&] { cache_.put(std::move(key), flags); });
    return flags;
}

std::size_t CachedChunker::cached_sentences() {
    std::lock_guard lock(mutex_);
    return failed_ ? 0 : cache_.size();
}

}  // namespace lexoran_pos_utils
